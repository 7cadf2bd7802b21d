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
    auto& mixer = engine::AudioMixer::of(e);
    if (pausedAudio_) {
        mixer.resumeAll();
        pausedAudio_ = false;
    }
    for (const auto& [type, scale] : priorityTimeScales()) {
        if (std::find(timeChanges_.begin(), timeChanges_.end(), type) == timeChanges_.end()) continue;
        e.setTimeScale(scale);
        if (type == TimeType::StopAll && !mixer.paused()) {
            mixer.pauseAll();
            pausedAudio_ = true;
        }
        return;
    }
    e.setTimeScale(1.f);
}

} // namespace Tesk
