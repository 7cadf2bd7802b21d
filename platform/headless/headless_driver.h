// Steps the engine's frame loop with a fixed real frame time, with no window or sound.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/engine.h"

namespace platform {

class HeadlessDriver {
public:
    explicit HeadlessDriver(engine::Engine& engine, float frameTime = 1.f / 60.f)
        : engine_(engine), frameTime_(frameTime) {}

    void runFrames(std::int64_t frames);
    void runSeconds(double seconds);
    // Runs frames until `done` is true or `maxFrames` have run; true when `done` held.
    bool runUntil(const std::function<bool()>& done, std::int64_t maxFrames);
    float frameTime() const { return frameTime_; }

private:
    engine::Engine& engine_;
    float frameTime_;
};

} // namespace platform
