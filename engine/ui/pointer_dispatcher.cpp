/*
 * Turns the frame's pointer state into down, drag, up and click calls on one listener, chosen when
 * the press begins and kept by handle until the release. Gestures are brought up to date first, so
 * a listener asking about them in its callback gets this frame's answer. A callback may disable or
 * destroy the listener, so it is checked again before the next call goes out.
 */
#include "engine/ui/pointer_dispatcher.h"

#include "engine/core/callback_guard.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/hit_test.h"

namespace engine {

void PointerDispatcher::onFrameBegin(Engine& engine) {
    const Input* input = engine.module<Input>();
    if (!input) return;
    Vec2 pos = input->pointerPosition();
    trackGestures(engine, *input);

    if (input->pointerDown()) {
        clickCancelled_ = false;
        if (PointerListener* old = pressed_.get()) // a release we never saw
            runGuarded("pointer up", *old, [&] { old->onPointerUp({lastPosition_, pressPosition_, {}}); });
        holding_ = true;
        pressPosition_ = lastPosition_ = pos;
        PointerListener* target = listenerUnder(engine, pos);
        pressed_ = target ? target->handle<PointerListener>() : Handle<PointerListener>{};
        if (target) runGuarded("pointer down", *target, [&] { target->onPointerDown({pos, pos, {}}); });
    }

    if (!holding_) return;
    // A press that ended on a listener that was since disabled or deactivated goes nowhere.
    PointerListener* target = pressed_.get();
    if (target && !target->isActiveAndEnabled()) target = nullptr;

    // Runs before the release below, so the listener gets the last movement before its up. Going
    // from (10, 10) to (14, 13) gives a delta of (4, 3), while the press position stays put.
    if (pos != lastPosition_) {
        PointerEvent e{pos, pressPosition_, pos - lastPosition_};
        lastPosition_ = pos;
        if (target) runGuarded("drag", *target, [&] { target->onDrag(e); });
        target = pressed_.get();
        if (target && !target->isActiveAndEnabled()) target = nullptr;
    }

    if (input->pointerUp()) {
        holding_ = false;
        pressed_.reset();
        if (!target) return;
        PointerEvent e{pos, pressPosition_, {}};
        // pressed_ is already empty here, so this second handle is what tells whether onPointerUp
        // destroyed the target.
        Handle<PointerListener> keep = target->handle<PointerListener>();
        runGuarded("pointer up", *target, [&] { target->onPointerUp(e); });
        if (keep.gone() || !target->isActiveAndEnabled()) return;
        if (clickCancelled_) return;
        // Looked up after the up callback, so a panel it opened over the target prevents the
        // click.
        if (listenerUnder(engine, pos) == target)
            runGuarded("click", *target, [&] { target->onPointerClick(e); });
    }
}

void PointerDispatcher::trackGestures(Engine& engine, const Input& input) {
    const Vec2 pos = input.pointerPosition();
    auto objectUnder = [&](Vec2 at) {
        Graphic* top = topGraphicUnder(engine, at);
        return top ? top->gameObject().handle() : Handle<GameObject>{};
    };
    // Looked up every frame while hovering: what is under a still mouse changes when a panel
    // opens or a page slides.
    hovered_ = input.pointerHovering() ? objectUnder(pos) : Handle<GameObject>{};
    longPress_.update(input.pointerDown(), input.pointerHeld(), input.pointerUp(), pos,
                      engine.time().realTime);
    longPressFired_ = longPress_.fired();
    // Names the object where the press began, not where the pointer is now.
    if (longPressFired_) longPressed_ = objectUnder(longPress_.pressPosition());
}

} // namespace engine
