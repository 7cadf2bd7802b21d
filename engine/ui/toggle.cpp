/*
 * Holds an on/off state and mirrors it in the checkmark's active flag. Clicks pass the reacts()
 * check, while setIsOn works on a disabled widget too; it updates the checkmark before raising
 * valueChanged.
 */
#include "engine/ui/toggle.h"

#include "engine/core/dump.h"
#include "engine/core/game_object.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    valueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showCheckmark();
}

void Toggle::setCheckmark(GameObject* mark) {
    checkmark_ = mark ? mark->handle() : Handle<GameObject>{};
    showCheckmark();
}

void Toggle::showCheckmark() {
    if (GameObject* m = checkmark_.get()) m->setActive(isOn_);
}

bool Toggle::click() {
    if (!reacts()) return false;
    setIsOn(!isOn_);
    return true;
}

void Toggle::dump(DumpWriter& w) const {
    Selectable::dump(w);
    w.set("isOn", isOn_);
}

} // namespace engine
