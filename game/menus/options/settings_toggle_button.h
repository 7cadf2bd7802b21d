// A music, sound or vibration switch: shows the saved setting with its track and knob
// sprites, and a click flips it, slides the knob (on real time, so it moves while the game
// is paused), stores the new value and raises OnSettingsChanged. Clicks while the knob
// slides are ignored. The switch only stores the setting; its listeners do the muting.
#pragma once

#include "engine/assets/sprite.h"
#include "engine/core/signal.h"
#include "engine/ui/image.h"
#include "framework/run/run.h"
#include "framework/ui/button_handler.h"
#include "game/shared/game_types.h"

namespace GameAssets::Scripts::UI::Options {

class SettingsToggleButton : public Tesk::ButtonHandler {
public:
    // Raised after any switch changed a setting.
    static inline Tesk::RunLocal<engine::Signal<>> OnSettingsChanged;

    SettingsType settingsType = SettingsType::Music;
    engine::Handle<engine::Image> background;
    engine::Handle<engine::Image> handleImage;
    engine::Sprite bgOnSprite, bgOffSprite;
    engine::Sprite handleOnSprite, handleOffSprite;
    // The knob's rectangle, which slides.
    engine::Handle<engine::GameObject> handle;
    float slideDuration = 0.3f;
    float onPosX = 70.f;
    float offPosX = -70.f;

    bool isOn() const { return _isOn; }
    std::string typeName() const override { return "SettingsToggleButton"; }
    void dump(engine::DumpWriter& w) const override;

protected:
    // Reads the saved value and shows it; throws std::invalid_argument for an unknown type.
    void onCreated() override;
    void OnClick() override;

private:
    void RefreshVisuals();
    bool _isOn = false;
};

} // namespace GameAssets::Scripts::UI::Options
