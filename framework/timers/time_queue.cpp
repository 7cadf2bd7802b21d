#include "framework/timers/time_queue.h"

#include <algorithm>

#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"

namespace Tesk {

TimeQueue& TimeQueue::of(engine::Engine& engine) {
    if (auto* q = engine.module<TimeQueue>()) return *q;
    return *engine.addModule(std::make_shared<TimeQueue>());
}

const std::vector<std::pair<TimeQueue::TimeType, float>>& TimeQueue::priorityTimeScales() {
    static const std::vector<std::pair<TimeType, float>> table = {
        {TimeType::StopAll, 0.f},   {TimeType::Pause, 0.f}, {TimeType::PauseSlow, 0.3f},
        {TimeType::GameSlow, 0.5f}, {TimeType::Fast, 2.0f},
    };
    return table;
}

void TimeQueue::AddChange(TimeType timeType) {
    timeChanges_.push_back(timeType);
    UpdateTime();
}

void TimeQueue::RemoveChange(TimeType timeType) {
    auto it = std::find(timeChanges_.begin(), timeChanges_.end(), timeType);
    if (it != timeChanges_.end()) timeChanges_.erase(it);
    UpdateTime();
}

void TimeQueue::UpdateTime() {
    if (!engine_) return;
    engine::Engine& e = *engine_;
    float timeScale = 1.f;
    bool stopAll = false;
    for (const auto& [type, scale] : priorityTimeScales()) {
        if (std::find(timeChanges_.begin(), timeChanges_.end(), type) == timeChanges_.end()) continue;
        timeScale = scale;
        stopAll = type == TimeType::StopAll;
        break;
    }
    e.setTimeScale(timeScale);
    // The mixer counts its pauses: this queue holds at most one, taken and lifted only when
    // the stop-all request starts or ends, so other pauses (the app's) are never touched.
    if (stopAll != pausedAudio_) {
        auto& mixer = engine::AudioMixer::of(e);
        stopAll ? mixer.pauseAll() : mixer.resumeAll();
        pausedAudio_ = stopAll;
    }
}

} // namespace Tesk
