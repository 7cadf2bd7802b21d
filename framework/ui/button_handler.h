// Base of every button of the game and the framework: a click plays the click sound, gives a
// light haptic pulse when the saved "vibration" setting is on, waits a tenth of a second of
// real time (so it works while the game is paused) and then runs the button's action.
// Clicks during the wait each run their own action after their own wait.
#pragma once

#include "engine/core/component.h"
#include "engine/routines/routine.h"
#include "engine/ui/button.h"
#include "framework/ui/click_sound.h"

namespace Tesk {

class ButtonHandler : public engine::Component {
public:
    static constexpr float kActionDelay = 0.1f;

    // Looked up on the same object on first use when unset.
    engine::Button* button();
    IClickSound* audioController();

    std::string typeName() const override { return "ButtonHandler"; }

protected:
    // The start step; subclasses that extend it call this first.
    void onStarted() override;
    // Attaches the click handling to the button now (once; the start step does it otherwise),
    // for buttons that may be pressed before their object first runs.
    void AttachClick();
    // The button's action.
    virtual void OnClick() = 0;

private:
    void Clicked();
    engine::Routine ClickRoutine(engine::Handle<ButtonHandler> self);

    engine::Button* _button = nullptr;
    IClickSound* _audioController = nullptr;
    bool attached_ = false;
};

// The saved "vibration" setting (on when the store has not loaded).
bool VibrationEnabled();

} // namespace Tesk
