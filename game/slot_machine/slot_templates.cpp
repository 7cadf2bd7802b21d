/*
 * Builds the object templates that reels copy at run time: a symbol tile for one magic definition
 * and a cooldown bar. Both builders return a template wrapping a function that assembles the
 * object tree, so the layout and components are described here once and built when an instance is
 * made. Two local helpers create child objects and stretch them over their parent.
 */
#include "game/slot_machine/slot_templates.h"

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/magic/slottable_magic.h"
#include "game/slot_machine/reel_timer.h"

namespace Zor {

using namespace GameAssets::Scripts;

engine::Color ElementColor(MagicClass magicClass) {
    switch (magicClass) {
    case MagicClass::Air:
        return engine::Color::rgba8(150, 220, 235);
    case MagicClass::Fire:
        return engine::Color::rgba8(235, 100, 50);
    case MagicClass::Lightning:
        return engine::Color::rgba8(245, 215, 70);
    case MagicClass::Water:
        return engine::Color::rgba8(60, 130, 230);
    case MagicClass::None:
        break;
    }
    return engine::Color::rgba8(160, 160, 160);
}

namespace {

engine::GameObject* child(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                          engine::Vec2 size) {
    engine::GameObject* o = parent.engine().createObject(name, &parent.transform());
    auto& r = o->rectTransform();
    r.setSizeDelta(size);
    r.setAnchoredPosition(position);
    return o;
}

// Anchoring to the parent's opposite corners with a zero size delta makes the rectangle match the
// parent and follow its later resizing.
void stretch(engine::RectTransform& r) {
    r.setAnchors({0, 0}, {1, 1});
    r.setSizeDelta({0, 0});
    r.setAnchoredPosition({0, 0});
}

} // namespace

Symbol MakeSymbol(const engine::Handle<MagicBase>& magic, engine::Sprite icon, float size) {
    // A null magic still gives a usable template, of class None and grade Common.
    const MagicBase* m = magic.get();
    const MagicClass element = m ? m->magicClass : MagicClass::None;
    const ItemGrade grade = m ? m->itemGrade : ItemGrade::Common;
    // ZorObjectPool keys its pools by this name, so templates that build different objects need
    // different names.
    const std::string name = std::string("Symbol_") + ToString(element) + "_" + ToString(grade);

    Symbol symbol;
    symbol.item = std::make_shared<SlottableMagic>(magic);
    // The captures are copies because the function runs after this call has returned, when the
    // parameters are gone.
    symbol.prfab =
        engine::ObjectTemplate(name, [magic, icon, size, element, grade](engine::GameObject& root) {
            root.rectTransform().setSizeDelta({size, size});
            auto* image = root.addComponent<engine::Image>(icon);
            image->setRaycastTarget(false);
            image->setPreserveAspect(true);
            if (!icon) {
                // Without art, a tile in the element's colour, brighter for higher grades.
                engine::Color c = ElementColor(element);
                // Moves each channel towards white by 0.18 per grade step: grade value 2 gives a
                // lift of 0.36, so a channel of 0.5 becomes 0.5 + 0.5 * 0.36 = 0.68.
                const float lift = 0.18f * float(int(grade));
                image->setColor({c.r + (1 - c.r) * lift, c.g + (1 - c.g) * lift, c.b + (1 - c.b) * lift, 1});
            }
            root.addComponent<SlottableMagic>(magic);

            // At size 160 the badge is 57.6 wide and its centre lies 80 - 28.8 = 51.2 from the
            // tile's centre on both axes, which puts it flush in the lower right corner.
            const float badge = size * 0.36f;
            engine::GameObject* badgeObject =
                child(root, "AmountBadge", {size * 0.5f - badge * 0.5f, -size * 0.5f + badge * 0.5f},
                      {badge, badge});
            auto* back = badgeObject->addComponent<engine::Image>();
            back->setColor(engine::Color::rgba8(20, 20, 30, 220));
            back->setRaycastTarget(false);
            // The text has to stay the first child of the badge, and the badge the first child of
            // the root, because the amount text is defined by that position.
            engine::GameObject* amount = child(*badgeObject, "Amount", {0, 0}, {badge, badge});
            stretch(amount->transform());
            auto* text = amount->addComponent<engine::Text>("1");
            text->setFontSize(badge * 0.7f);
            text->setBold(true);
            text->setColor(engine::Color::white());
            text->setRaycastTarget(false);
        });
    return symbol;
}

engine::ObjectTemplate MakeReelTimerTemplate() {
    return engine::ObjectTemplate("ReelTimer", [](engine::GameObject& root) {
        // Used here for the zero size and position; the anchors it sets are replaced just below.
        stretch(root.rectTransform());
        // Centred on the window; Init sizes it to the window.
        root.transform().setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        engine::GameObject* sliderObject = child(root, "TimeSlider", {0, 0}, {0, 0});
        stretch(sliderObject->transform());
        auto* slider = sliderObject->addComponent<engine::Slider>();
        slider->setInteractable(false);
        engine::GameObject* fill = child(*sliderObject, "Fill", {0, 0}, {0, 0});
        auto* image = fill->addComponent<engine::Image>();
        image->setColor(engine::Color::clear());
        image->setRaycastTarget(false);
        slider->setFillRect(fill);
        // Added last, so the slider and its fill already exist when the timer is attached.
        root.addComponent<ReelTimer>();
    });
}

} // namespace Zor
