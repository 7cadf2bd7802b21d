// Raises `_onUpdate` with the sprite of its key in the current language whenever it is
// enabled and the language changes (bind it, for example, to an image's sprite).
#pragma once

#include <string>

#include "engine/assets/sprite.h"
#include "engine/core/signal.h"
#include "framework/ui/info.h"

namespace Tesk {

class LocalizedSprite : public Info {
public:
    std::string _key;
    engine::Signal<engine::Sprite> _onUpdate;

    std::string typeName() const override { return "LocalizedSprite"; }

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void UpdateValue() override;

private:
    engine::Connection languageChanged_;
};

} // namespace Tesk
