/*
 * Sets up a reel symbol's name and its image and text links on creation, and keeps the shown
 * amount in step with the stored one.
 */
#include "game/magic/slottable_magic.h"

#include "engine/core/dump.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace GameAssets::Scripts {

void SlottableMagic::onCreated() {
    ItemName = gameObject().name();
    static constexpr std::string_view kClone = "(Clone)";
    // "Fire(Clone)" becomes "Fire"; only the first occurrence is cut.
    if (auto at = ItemName.find(kClone); at != std::string::npos) ItemName.erase(at, kClone.size());
    slotImage = gameObject().getComponent<engine::Image>();
    const engine::Transform& t = transform();
    // Both levels are checked before descending, so a symbol without that grandchild keeps a null
    // amountText, which SetAmount accepts.
    if (t.childCount() > 0 && t.child(0).childCount() > 0)
        amountText = t.child(0).child(0).gameObject().getComponent<engine::Text>();
}

void SlottableMagic::SetAmount(int amount) {
    magicAmount = amount;
    if (amountText) amountText->setText(std::to_string(amount));
}

void SlottableMagic::dump(engine::DumpWriter& w) const {
    w.set("item", ItemName);
    w.set("magicAmount", magicAmount);
    // Element and grade are left out when the definition is unset or gone.
    if (const MagicBase* m = Magic.get()) {
        w.set("magicClass", ToString(m->magicClass));
        w.set("itemGrade", ToString(m->itemGrade));
    }
}

} // namespace GameAssets::Scripts
