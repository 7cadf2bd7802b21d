// Common part of the widgets the player presses (buttons, toggles, sliders): whether they
// react, the pressed state, and the looks the renderer applies to the graphics on the same
// object (a tint multiplied into their colour).
#pragma once

#include "engine/ui/pointer_listener.h"

namespace engine {

class Selectable : public PointerListener {
public:
    using KindOwner = Selectable;
    static KindMask kind() {
        static const KindMask k = newKind();
        return k;
    }
    Selectable() { addKind(kind()); }

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Held down by the pointer since a press on it.
    bool pressed() const { return pressed_; }

    Color pressedTint() const { return pressedTint_; }
    void setPressedTint(Color c) { pressedTint_ = c; }
    Color disabledTint() const { return disabledTint_; }
    void setDisabledTint(Color c) { disabledTint_ = c; }
    // White when normal; the disabled look wins over the pressed one.
    Color currentTint() const;

    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;

    std::string typeName() const override { return "Selectable"; }
    void dump(DumpWriter& w) const override;

protected:
    void onDisabled() override { pressed_ = false; }
    // Active, enabled and interactable: the only state in which the widget reacts.
    bool reacts() const { return interactable_ && isActiveAndEnabled(); }

private:
    bool interactable_ = true;
    bool pressed_ = false;
    Color pressedTint_{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint_{0.78f, 0.78f, 0.78f, 0.5f};
};

} // namespace engine
