// Arbitrates requests to stop, slow down or speed up game time: each request is counted, and
// the active request of highest priority sets its engine's time scale (StopAll, then Pause,
// PauseSlow, GameSlow, Fast; 1 when none is active). Code that sets the time scale directly
// (the pause controller, result buttons) and this queue overwrite each other: the last
// writer wins. One queue per engine (TimeQueue::of), so engines side by side keep their own.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace Tesk {

class TimeQueue : public engine::EngineModule {
public:
    enum class TimeType { Fast = 0, PauseSlow = 1, Pause = 2, StopAll = 3, GameSlow = 4 };

    // The engine's queue, added on first use.
    static TimeQueue& of(engine::Engine& engine);

    // Priority order, highest first, with each type's time scale.
    static const std::vector<std::pair<TimeType, float>>& priorityTimeScales();
    // Active requests; one entry per request.
    const std::vector<TimeType>& timeChanges() const { return timeChanges_; }

    void AddChange(TimeType timeType);
    // Removes one request of this type; nothing when none is active.
    void RemoveChange(TimeType timeType);

    void onAdded(engine::Engine& engine) override { engine_ = &engine; }

private:
    void UpdateTime();
    engine::Engine* engine_ = nullptr;
    std::vector<TimeType> timeChanges_;
    // Whether the queue itself holds the audio pause (it never lifts a pause it did not set).
    bool pausedAudio_ = false;
};

} // namespace Tesk
