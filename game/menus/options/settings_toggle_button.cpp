/*
 * Keeps the switch's state in step with the save store and shows it. Creation and clicks share
 * RefreshVisuals, which swaps the sprites at once and locks the button until the knob arrives.
 */
#include "game/menus/options/settings_toggle_button.h"

#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tweens/tween_manager.h"
#include "game/menus/options/saved_settings.h"

namespace GameAssets::Scripts::UI::Options {

void SettingsToggleButton::onCreated() {
    _isOn = SavedSetting(settingsType);
    RefreshVisuals();
}

void SettingsToggleButton::RefreshVisuals() {
    if (auto* bg = background.get()) bg->setSprite(_isOn ? bgOnSprite : bgOffSprite);
    if (auto* knob = handleImage.get()) knob->setSprite(_isOn ? handleOnSprite : handleOffSprite);
    engine::GameObject* knob = handle.get();
    // Leaving before the lock matters: without a knob there is no tween to unlock the button
    // again.
    if (!knob) return;
    if (auto* b = button()) b->setInteractable(false);
    // The tween may outlast the button, so its callback holds a handle rather than a pointer.
    engine::Handle<engine::Button> self =
        button() ? button()->handle<engine::Button>() : engine::Handle<engine::Button>();
    engine()
        .tweens()
        .anchorPosX(knob->transform(), _isOn ? onPosX : offPosX, slideDuration)
        .ease(engine::Ease::OutExpo)
        .realTime()
        .onComplete([self] {
            if (auto* b = self.get()) b->setInteractable(true);
        });
}

void SettingsToggleButton::OnClick() {
    auto* b = button();
    if (b && !b->interactable()) return;
    _isOn = !_isOn;
    RefreshVisuals();
    // Stored before the signal, so a listener that reads the saved setting gets the new value.
    SaveSetting(settingsType, _isOn);
    OnSettingsChanged.invoke();
}

void SettingsToggleButton::dump(engine::DumpWriter& w) const {
    w.set("settingsType", static_cast<int>(settingsType));
    w.set("isOn", _isOn);
}

} // namespace GameAssets::Scripts::UI::Options
