// The StopAll time change a platform dialogue holds while it covers the game (an ad, the
// review dialogue): added once when it opens, removed once when it closes, so a dialogue that
// closes without having opened, or reports twice, never lifts another one's stop.
#pragma once

#include "framework/timers/time_queue.h"

namespace Tesk::YandexGames {

class DialogueTimeStop {
public:
    explicit DialogueTimeStop(TimeQueue& queue) : queue_(&queue) {}

    void Start() {
        if (held_) return;
        held_ = true;
        queue_->AddChange(TimeQueue::TimeType::StopAll);
    }
    void End() {
        if (!held_) return;
        held_ = false;
        queue_->RemoveChange(TimeQueue::TimeType::StopAll);
    }

private:
    TimeQueue* queue_;
    bool held_ = false;
};

} // namespace Tesk::YandexGames
