// Sends the frame's pointer input to interface widgets and pointer listeners (see
// pointer_listener.h for the events). It reads the Input module's state for the frame in
// onFrameBegin, so it must be added after the Input module: added before it, it would see
// every press and release one frame late. Without an Input module it does nothing.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_listener.h"

namespace engine {

class PointerDispatcher : public EngineModule {
public:
    void onFrameBegin(Engine& engine) override;

    // The listener that took the current press; null when none is held.
    PointerListener* pressedListener() const { return pressed_.get(); }

private:
    Handle<PointerListener> pressed_;
    Vec2 pressPosition_{}, lastPosition_{};
    bool holding_ = false;
};

} // namespace engine
