// Turns an object's visibility into a time request: while enabled it holds one request of
// its type in the TimeQueue (a pause panel stops the game while it is shown).
#pragma once

#include "engine/core/component.h"
#include "framework/timers/time_queue.h"

namespace Tesk {

class TimeChanger : public engine::Component {
public:
    explicit TimeChanger(TimeQueue::TimeType timeType = TimeQueue::TimeType::Pause) : _timeType(timeType) {}

    TimeQueue::TimeType _timeType;

    bool holdsRequest() const { return _enabled; }
    std::string typeName() const override { return "TimeChanger"; }

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    bool _enabled = false;
};

} // namespace Tesk
