#include "game/menus/main_menu/tutorial.h"

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tweens/tween_manager.h"
#include "framework/saves/key_save.h"

namespace GameAssets::Scripts::UI::MainMenu {

const char* TutorialFlagKey(TutorialType type) {
    switch (type) {
    case TutorialType::Play:
        return Tesk::Key_Save::play_tutorial();
    case TutorialType::Upgrade:
        return Tesk::Key_Save::upgrade_tutorial();
    case TutorialType::Purchase:
        return Tesk::Key_Save::purchase_upgrade_tutorial();
    }
    throw std::invalid_argument("Unknown tutorial type: " + std::to_string(static_cast<int>(type)));
}

void Tutorial::onCreated() {
    // Local, not world: an interface pointer keeps to its target when the window is resized
    // (and on a canvas, anchored: its local position follows the layout of the moment).
    if (transform().isRect()) {
        _originalPosition = transform().anchoredPosition();
    } else {
        const engine::Vec3 at = transform().localPosition();
        _originalPosition = {at.x, at.y};
    }
    _item = Tesk::Saves::Bool.at(TutorialFlagKey(tutorialType));
    gameObject().setActive(_item->Value());
    // A pointer never shows itself again: it shows only by being created while its flag is on.
    changed_ = _item->onChanged.connect([self = handle<Tutorial>()] {
        auto* t = self.get();
        if (t && !t->_item->Value()) t->gameObject().setActive(false);
    });
}

void Tutorial::onStarted() {
    auto& tweens = engine().tweens();
    const engine::Vec2 far = _originalPosition + endPosition;
    auto leg = [&](engine::Vec2 to) {
        return transform().isRect() ? tweens.anchorPos(transform(), to, duration)
                                    : tweens.moveLocal(transform(), {to.x, to.y, 0}, duration);
    };
    _movementSequence = tweens.sequence();
    _movementSequence.append(leg(far).ease(engine::Ease::InOutSine))
        .append(leg(_originalPosition).ease(engine::Ease::InOutSine))
        .loops(-1)
        .realTime();
    built_ = true;
}

void Tutorial::onDestroyed() {
    if (built_) _movementSequence.kill();
    changed_.disconnect();
}

} // namespace GameAssets::Scripts::UI::MainMenu
