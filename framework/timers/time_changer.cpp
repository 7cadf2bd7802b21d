/*
 * A flag lets only the first of repeated enable or disable calls reach the engine's time queue.
 */
#include "framework/timers/time_changer.h"

namespace Tesk {

void TimeChanger::onEnabled() {
    if (_enabled) return;
    _enabled = true;
    TimeQueue::of(engine()).AddChange(_timeType);
}

void TimeChanger::onDisabled() {
    if (!_enabled) return;
    _enabled = false;
    TimeQueue::of(engine()).RemoveChange(_timeType);
}

} // namespace Tesk
