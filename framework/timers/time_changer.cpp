#include "framework/timers/time_changer.h"

namespace Tesk {

void TimeChanger::onEnabled() {
    if (_enabled) return;
    _enabled = true;
    TimeQueue::AddChange(_timeType);
}

void TimeChanger::onDisabled() {
    if (!_enabled) return;
    _enabled = false;
    TimeQueue::RemoveChange(_timeType);
}

} // namespace Tesk
