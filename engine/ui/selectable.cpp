/*
 * Tracks the pressed flag from pointer events and derives the tint from it; switching interactable
 * off clears the flag, so switching it back on mid-hold shows white.
 */
#include "engine/ui/selectable.h"

#include "engine/core/dump.h"

namespace engine {

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
}

Color Selectable::currentTint() const {
    if (!interactable_) return disabledTint_;
    if (pressed_) return pressedTint_;
    return Color::white();
}

void Selectable::onPointerDown(const PointerEvent&) {
    pressed_ = reacts();
}

void Selectable::onPointerUp(const PointerEvent&) {
    pressed_ = false;
}

void Selectable::dump(DumpWriter& w) const {
    w.set("interactable", interactable_);
    w.set("pressed", pressed_);
}

} // namespace engine
