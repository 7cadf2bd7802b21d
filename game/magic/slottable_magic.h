// The component on every reel symbol: which magic it casts and how many times.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/magic/magic_base.h"

namespace engine {
class Text;
class Image;
} // namespace engine

namespace GameAssets::Scripts {

class SlottableMagic : public engine::Component {
public:
    SlottableMagic() = default;
    explicit SlottableMagic(engine::Handle<MagicBase> magic) : Magic(std::move(magic)) {}

    // The definition this symbol casts; it fixes the symbol's element, grade and cooldown.
    engine::Handle<MagicBase> Magic;
    int magicAmount = 0;
    engine::Text* amountText = nullptr; // the text of the symbol's first grandchild
    engine::Image* slotImage = nullptr; // the symbol's own image
    std::string ItemName;               // the object's name without "(Clone)"

    // magicAmount and the amount text together.
    void SetAmount(int amount);

    std::string typeName() const override { return "SlottableMagic"; }
    void dump(engine::DumpWriter& w) const override;

protected:
    void onCreated() override;
};

} // namespace GameAssets::Scripts
