// Keeps the saved last-time stamp ("lt") at the last second the game ran, and reports how
// much real time passed: once when the boot has loaded (the time spent outside the game, 0
// when the clock went backwards or the stamp cannot be read, in which case it is rewritten),
// then 1 every second through the "one_second" repeater. The stamp is stored with the next
// save commit.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "framework/run/run.h"
#include "framework/timers/repeater.h"

namespace Tesk {

class RealTime : public engine::Component {
public:
    // Seconds of real time that passed; never negative.
    static inline RunLocal<engine::Signal<float>> onTimePassed;

    std::string typeName() const override { return "RealTime"; }

protected:
    void onCreated() override;
    void onDestroyed() override;

private:
    void OnBootLoaded();
    void PassTime(float seconds);

    engine::Connection loadedConnection_;
    engine::Connection repeatConnection_;
};

} // namespace Tesk
