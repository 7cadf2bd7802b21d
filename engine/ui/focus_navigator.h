// Keyboard control of the interface: a focus that moves over the buttons and toggles a
// pointer could press now, drawn as a ring around the focused one.
//   Tab        the next control in reading order (top to bottom, then left to right), wrapping;
//              Shift+Tab the one before
//   arrows     the nearest control in that direction
//   Return     presses the focused control
//   Escape     presses the cancel button (Button::setCancel) that a pointer could press now,
//              the topmost when there are several; the key is then taken from the frame
// A control counts when it reacts (interactable, active, enabled) and a press at its centre
// would reach it, so the buttons under a modal panel are out of reach while it is open. The
// focused control keeps the focus while it cannot be pressed for a moment (still active and
// enabled: a switch while its knob slides); Return does nothing to it meanwhile. The
// ring shows from the first navigation key until the pointer is pressed. While it shows, a
// panel opening over the focused control takes the focus to its first control in reading
// order; a focused control that goes away (hidden, disabled, destroyed) hides the ring until
// the next navigation key. Add it after the Input and PointerDispatcher modules.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

class Selectable;

class FocusNavigator : public EngineModule {
public:
    void onFrameBegin(Engine& engine) override;

    // The focused control while the ring shows.
    Selectable* focused() const { return visible_ ? focused_.get() : nullptr; }
    // The ring's items (none while it is hidden), painted over the whole interface.
    void drawRing(DrawList& out) const;

    Color ringColor{1, 0.87f, 0.2f, 1};
    Color ringShadow{0.05f, 0.04f, 0.1f, 0.9f};
    float ringWidth = 5;

private:
    struct Control {
        Selectable* widget;
        Rect rect;
        bool ready = true; // can be pressed now (only the focused control may not)
    };
    std::vector<Control> controls(Engine& engine) const;
    static void press(Selectable& widget);

    Handle<Selectable> focused_;
    Rect ring_{};
    bool visible_ = false;
};

} // namespace engine
