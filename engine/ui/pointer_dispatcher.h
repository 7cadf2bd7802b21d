// Sends the frame's pointer input to interface widgets and pointer listeners (see
// pointer_listener.h for the events). It reads the Input module's state for the frame in
// onFrameBegin, so it must be added after the Input module: added before it, it would see
// every press and release one frame late. Without an Input module it does nothing.
//
// It also tells two gestures that have no listener event, for whoever asks in the frame:
// what a hovering mouse points at, and a long press (see long_press.h). Both name the object
// of the topmost raycast target under the pointer, whether or not it has a listener, so an
// image or a whole row can carry what a gesture on it means.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/input/long_press.h"
#include "engine/ui/pointer_listener.h"

namespace engine {

class PointerDispatcher : public EngineModule {
public:
    void onFrameBegin(Engine& engine) override;

    // The listener that took the current press; null when none is held.
    PointerListener* pressedListener() const { return pressed_.get(); }

    // The object a hovering pointer is over (Input::pointerHovering); null when none.
    GameObject* hovered() const { return hovered_.get(); }
    // The object under a press that became a long press in this frame; null in other frames.
    GameObject* longPressed() const { return longPressFired_ ? longPressed_.get() : nullptr; }
    // The press held now (or released in this frame) became a long press.
    bool longPressing() const { return longPress_.isLong(); }
    // Keeps the press held now from ending in a click: for a long press that did something.
    void cancelClick() { clickCancelled_ = holding_; }

    LongPressDetector& longPressSettings() { return longPress_; }

private:
    Handle<PointerListener> pressed_;
    Vec2 pressPosition_{}, lastPosition_{};
    bool holding_ = false;
    bool clickCancelled_ = false;
    Handle<GameObject> hovered_, longPressed_;
    bool longPressFired_ = false;
    LongPressDetector longPress_;
    void trackGestures(Engine& engine, const class Input& input);
};

} // namespace engine
