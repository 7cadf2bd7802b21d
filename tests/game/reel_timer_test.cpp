// The reel cooldown: the timer's fade and drain on game time, and MakeReelReady's cooldown
// with time boosters.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "slot_test_fixture.h"

using namespace slot_testing;
using Zor::ReelState;
using Zor::UISGReel;

TEST(ReelTimer, ZeroTimeShowsAFullBarForTheFadeThenCallsBack) {
    SlotFixture f;
    UISGReel& reel = f.addReel(MagicClass::Air);
    ReelTimer& timer = *reel.Timer;
    EXPECT_FALSE(timer.IsActive);
    EXPECT_EQ(timer.fillImage->color().a, 0.f);

    int calls = 0;
    timer.ActivateTimer(0, [&] { ++calls; });
    EXPECT_TRUE(timer.IsActive);
    // Even a countdown of zero shows a full bar, so the value is compared with the slider's own
    // maximum.
    EXPECT_EQ(timer.timeSlider->value(), timer.timeSlider->maxValue());
    // Exact in binary, so sixteen frames add up to exactly 0.25 s and the frame of the callback is
    // certain.
    const float dt = 1.f / 64;
    // 15/64 = 0.234 s, one frame short of the fade's end: the colour is nearly full and the
    // callback has not run.
    for (int i = 0; i < 15; ++i)
        f.e.frame(dt);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(timer.IsActive);
    EXPECT_GT(timer.fillImage->color().a, ReelTimer::kActiveColor.a * 0.75f);
    EXPECT_LT(timer.fillImage->color().a, ReelTimer::kActiveColor.a);
    f.e.frame(dt); // 16/64 = 0.25 s
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timer.IsActive);
    EXPECT_EQ(timer.fillImage->color().a, 0.f);
    // Further frames must not repeat the callback of a finished timer.
    f.runUntil([] { return false; }, dt, 30);
    EXPECT_EQ(calls, 1);
}

TEST(ReelTimer, StandsStillWhilePausedAndDrainsLinearly) {
    SlotFixture f;
    UISGReel& reel = f.addReel(MagicClass::Air);
    ReelTimer& timer = *reel.Timer;
    bool done = false;
    timer.ActivateTimer(2, [&] { done = true; });
    f.runUntil([] { return false; }, 0.125f, 2); // the fade
    // The slider holds the seconds left: 2 - 4 × 0.125 = 1.5. The two fade frames before it take
    // nothing off.
    f.runUntil([] { return false; }, 0.125f, 4); // half a second of the drain
    EXPECT_FLOAT_EQ(timer.timeSlider->value(), 1.5f);
    EXPECT_FLOAT_EQ(timer.fillImage->color().a, ReelTimer::kActiveColor.a);
    f.e.setTimeScale(0);
    // 100 frames of 0.125 s are 12.5 s of real time, far more than the 1.5 s left, so a timer that
    // ignored the time scale would have finished.
    f.runUntil([] { return false; }, 0.125f, 100);
    EXPECT_FLOAT_EQ(timer.timeSlider->value(), 1.5f);
    f.e.setTimeScale(1);
    f.runUntil([&] { return done; }, 0.125f);
    EXPECT_EQ(timer.timeSlider->value(), 0.f);
}

struct BoosterCase {
    int boosters;
    float cooldown;
};

// Lets googletest name a failing case by its boosters instead of printing the struct's raw bytes.
std::ostream& operator<<(std::ostream& o, const BoosterCase& c) {
    return o << c.boosters << " boosters";
}

class ReelCooldown : public ::testing::TestWithParam<BoosterCase> {};

TEST_P(ReelCooldown, TimeBoostersShortenTheCountdown) {
    SlotFixture f(1.0f, 10);
    UISGReel& reel = f.addReel(MagicClass::Water);
    // Raised for the reel's own magic class and before the spin, so the boosters are already
    // counted when the cooldown is worked out.
    for (int i = 0; i < GetParam().boosters; ++i)
        f.bus->Raise(BoostTimeEvent(MagicClass::Water));
    EXPECT_EQ(reel.appliedTimeBoosters, GetParam().boosters);
    f.bus->Raise(SpinReelEvent());
    f.runUntil([&] { return reel.reelState == ReelState::WaitingForTimer; });
    f.bus->Raise(MagicDestroyedEvent(reel.ID));
    // The maximum is read right after the event with no frame in between, so the event itself must
    // start the timer with the shortened time.
    EXPECT_NEAR(reel.Timer->timeSlider->maxValue(), GetParam().cooldown, 1e-4);

    // Ready after the fade plus the countdown, not before.
    const float dt = 1.f / 64;
    const int frames = f.runUntil([&] { return reel.reelState == ReelState::WaitingForSpin; }, dt);
    // Without boosters this is 10.25 s; two frames of slack cover the steps at either end.
    EXPECT_NEAR(float(frames) * dt, GetParam().cooldown + 0.25f, 2 * dt);
}

// Boosters multiply: three give 10 × 0.95³ = 8.574 s, where taking 0.5 s off for each would give
// 8.5.
INSTANTIATE_TEST_SUITE_P(Boosters, ReelCooldown,
                         ::testing::Values(BoosterCase{0, 10.f}, BoosterCase{1, 9.5f},
                                           BoosterCase{3, 10.f * 0.95f * 0.95f * 0.95f}));
