// Arbitrates requests to stop, slow down or speed up game time: each request is counted, and
// the active request of highest priority sets the engine's time scale (StopAll, then Pause,
// PauseSlow, GameSlow, Fast; 1 when none is active). Code that sets the time scale directly
// (the pause controller, result buttons) and this queue overwrite each other: the last
// writer wins.
#pragma once

#include <utility>
#include <vector>

namespace Tesk {

class TimeQueue {
public:
    enum class TimeType { Fast = 0, PauseSlow = 1, Pause = 2, StopAll = 3, GameSlow = 4 };

    // Priority order, highest first, with each type's time scale.
    static const std::vector<std::pair<TimeType, float>>& priorityTimeScales();
    // Active requests; one entry per request.
    static const std::vector<TimeType>& timeChanges() { return timeChanges_; }

    static void AddChange(TimeType timeType);
    // Removes one request of this type; nothing when none is active.
    static void RemoveChange(TimeType timeType);

    static void ResetForTests();

private:
    static void UpdateTime();
    static inline std::vector<TimeType> timeChanges_;
    // Whether the queue itself holds the audio pause (it never lifts a pause it did not set).
    static inline bool pausedAudio_ = false;
};

} // namespace Tesk
