/*
 * Reports passed time to listeners of onTimePassed: once after the boot for the time since the
 * saved stamp, then one second at each tick of the repeater. Every report also moves the stamp to
 * the present, so the next run measures from the last tick.
 */
#include "framework/timers/real_time.h"

#include <chrono>

#include "engine/core/log.h"
#include "framework/saves/date_time_text.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"
#include "framework/startup/startup.h"
#include "framework/timers/key_repeat.h"

namespace Tesk {

namespace {

Saves::ItemString* lastTimeItem() {
    auto it = Saves::String.find(Key_Save::last_time());
    return it == Saves::String.end() ? nullptr : it->second.get();
}

} // namespace

void RealTime::onCreated() {
    if (Startup::loaded()) {
        OnBootLoaded();
        return;
    }
    // A component created before the boot ends waits for the signal; one created later would miss
    // it, hence the check of loaded() above.
    loadedConnection_ = Startup::onLoaded.connect([this] {
        // Disconnected at once, since a second raise would count the time again.
        loadedConnection_.disconnect();
        OnBootLoaded();
    });
}

void RealTime::onDestroyed() {
    // Both handlers capture this, so they must not outlive the component.
    loadedConnection_.disconnect();
    repeatConnection_.disconnect();
}

void RealTime::OnBootLoaded() {
    float elapsed = 0.f;
    if (Saves::ItemString* item = lastTimeItem()) {
        const std::string stamp = item->Value();
        if (auto then = DateTimeText::Parse(stamp)) {
            // In seconds of a double: the difference of two far-apart moments in the clock's
            // nanoseconds can overflow.
            using Seconds = std::chrono::duration<double>;
            const Seconds passed =
                Seconds(DateTimeText::Clock::now().time_since_epoch()) - Seconds(then->time_since_epoch());
            elapsed = float(passed.count());
        } else {
            engine::log::warning("RealTime: the last-time stamp \"" + stamp +
                                 "\" cannot be read; no time counts as passed and it is rewritten.");
        }
    } else {
        engine::log::error("RealTime: the saves hold no last-time stamp; are the saves initialised?");
    }
    // Must follow the reading of the stamp, which this call overwrites. It runs even with 0, so a
    // missing or unreadable stamp still lets listeners hear the first report.
    PassTime(elapsed);

    auto it = Repeater::handlers.find(Key_Repeat::one_second);
    if (it == Repeater::handlers.end()) {
        engine::log::error(std::string("RealTime: no repeater \"") + Key_Repeat::one_second +
                           "\" is configured; the last-time stamp is not kept current.");
        return;
    }
    repeatConnection_ = it->second->onUpdate.connect([this] { PassTime(1.f); });
}

void RealTime::PassTime(float seconds) {
    if (Saves::ItemString* item = lastTimeItem()) item->Value(DateTimeText::Now());
    // If the clock was set back 60 s, elapsed is about -60 and listeners get 0, while the stamp
    // has already moved to the new present.
    onTimePassed.invoke(seconds > 0 ? seconds : 0.f);
}

} // namespace Tesk
