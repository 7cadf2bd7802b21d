/*
 * Runs a button's click as a routine: sound and haptics at once, the subclass's OnClick after a
 * delay. AttachClick connects the button's signal to Clicked, which starts a separate routine for
 * each click. Handles, not raw pointers, cross the signal and the wait.
 */
#include "framework/ui/button_handler.h"

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"

namespace Tesk {

bool VibrationEnabled() {
    auto it = Saves::Bool.find(Key_Save::vibration);
    // A missing setting counts as on.
    return it == Saves::Bool.end() || it->second->Value();
}

engine::Button* ButtonHandler::button() {
    if (!_button) _button = gameObject().getComponent<engine::Button>();
    return _button;
}

IClickSound* ButtonHandler::audioController() {
    if (!_audioController) _audioController = gameObject().getComponent<IClickSound>();
    return _audioController;
}

void ButtonHandler::onStarted() {
    AttachClick();
}

void ButtonHandler::AttachClick() {
    if (attached_) return;
    // Set before the lookup, so an object without a button warns once and is not tried again.
    attached_ = true;
    _button = gameObject().getComponent<engine::Button>();
    _audioController = gameObject().getComponent<IClickSound>();
    if (!_button) {
        engine::log::warning(typeName() + ": no button on " + gameObject().name());
        return;
    }
    engine::Handle<ButtonHandler> self = handle<ButtonHandler>();
    _button->onClick.add([self] {
        if (auto* h = self.get()) h->Clicked();
    });
}

void ButtonHandler::Clicked() {
    startRoutine(ClickRoutine(handle<ButtonHandler>()));
}

engine::Routine ButtonHandler::ClickRoutine(engine::Handle<ButtonHandler> self) {
    if (auto* sound = audioController()) sound->PlayClick();
    if (VibrationEnabled()) engine::Application::of(engine()).haptics().light();
    co_await engine::waitRealSeconds(kActionDelay);
    // The handler may be destroyed during the wait; the handle is resolved again and the action
    // dropped if it is gone.
    if (auto* h = self.get()) h->OnClick();
}

} // namespace Tesk
