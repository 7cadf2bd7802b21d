/*
 * Connects the toggle on the same object to the subclass: startValue goes in, switches come back
 * through OnSwitch. Without a toggle nothing happens.
 */
#include "framework/ui/toggle_handler.h"

#include "engine/core/game_object.h"

namespace Tesk {

void ToggleHandler::onStarted() {
    toggle = gameObject().getComponent<engine::Toggle>();
    if (!toggle) return;
    engine::Handle<ToggleHandler> self = handle<ToggleHandler>();
    toggle->valueChanged.add([self](bool value) {
        if (auto* h = self.get()) h->OnSwitch(value);
    });
    toggle->setIsOn(startValue());
}

} // namespace Tesk
