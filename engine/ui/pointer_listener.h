// Pointer events for interface objects. The pointer dispatcher sends them to the nearest
// active, enabled listener at or above the topmost raycast target under the pointer: down
// when pressed there, drag while held (to the listener that got the down, wherever the
// pointer is), up on release, then click when released over the same listener.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"

namespace engine {

struct PointerEvent {
    Vec2 position;      // screen pixels, origin bottom left
    Vec2 pressPosition; // where the press began
    Vec2 delta;         // movement since the previous event of this press
};

class PointerListener : public Component {
public:
    using KindOwner = PointerListener;
    static KindMask kind() {
        static const KindMask k = newKind();
        return k;
    }
    PointerListener() { addKind(kind()); }

    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}

    std::string typeName() const override { return "PointerListener"; }
};

// A listener that forwards its events to signals, for game code that would rather not derive
// (swipe areas, drag handles).
class PointerSignals : public PointerListener {
public:
    Signal<const PointerEvent&> down, drag, up, click;

    void onPointerDown(const PointerEvent& e) override { down.invoke(e); }
    void onDrag(const PointerEvent& e) override { drag.invoke(e); }
    void onPointerUp(const PointerEvent& e) override { up.invoke(e); }
    void onPointerClick(const PointerEvent& e) override { click.invoke(e); }

    std::string typeName() const override { return "PointerSignals"; }
};

} // namespace engine
