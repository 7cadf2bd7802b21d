// A reel's spin: the stop sequence and its result, frame-time rules, the carried stop timer,
// and reel motion on game time.
#include <gtest/gtest.h>

#include <set>

#include "slot_test_fixture.h"

using namespace slot_testing;
using Zor::ReelState;
using Zor::UISGReel;

namespace {

// The entry a symbol shows, told by its amount (amounts are distinct within a level).
int entryOf(const UISGReel& reel, int row) {
    const SlottableMagic* s = reel.Symbols[size_t(row)];
    for (const SlotInfo& info : reel.startInfo)
        if (s && info.amount == s->magicAmount) return info.index;
    return -1;
}

} // namespace

class ReelStopSequence : public ::testing::TestWithParam<float> {};

TEST_P(ReelStopSequence, EveryVisibleRowShowsItsFinalValue) {
    SlotFixture f;
    UISGReel& reel = f.addReel(MagicClass::Water);
    for (int spin = 0; spin < 3; ++spin) {
        f.bus->Raise(SpinReelEvent());
        ASSERT_EQ(reel.reelState, ReelState::Spinning);
        f.runUntil([&] { return reel.reelState != ReelState::Spinning; }, GetParam());
        ASSERT_EQ(reel.reelState, ReelState::ApplyMagic);
        EXPECT_EQ(f.y(reel), 0.f);
        for (int row = 0; row < 5; ++row) {
            EXPECT_EQ(entryOf(reel, row), reel.FinalValues[size_t(row)]) << "row " << row << " spin " << spin;
            EXPECT_EQ(reel.Symbols[size_t(row)]->transform().localPosition().y,
                      reel.SymbolPos[size_t(row)].y);
            EXPECT_EQ(reel.Symbols[size_t(row)]->gameObject().name(), "Symbol" + std::to_string(row));
        }

        // The next frame reports the stop once; the slot game attacks with the middle symbol.
        f.e.frame(GetParam());
        EXPECT_EQ(reel.reelState, ReelState::WaitingForTimer);
        ASSERT_EQ(f.log.stopped.size(), size_t(spin + 1));
        EXPECT_EQ(f.log.stopped.back(), reel.ID);
        ASSERT_EQ(f.log.attacks.size(), size_t(spin + 1));
        EXPECT_EQ(f.log.attacks.back().reelId, reel.ID);
        EXPECT_EQ(f.log.attacks.back().slot.get(), reel.Symbols[2]);
        EXPECT_EQ(entryOf(reel, 2), reel.FinalValues[2]);

        f.bus->Raise(MagicDestroyedEvent(reel.ID));
        f.runUntil([&] { return reel.reelState == ReelState::WaitingForSpin; }, 0.25f);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, ReelStopSequence, ::testing::Values(1.f / 60, 1.f / 30, 0.1f, 0.3f));

TEST(ReelFrame, LongFramesMoveAsIfTheyLastedATenthOfASecond) {
    SlotFixture f;
    UISGReel& reel = f.addReel(MagicClass::Air);
    f.bus->Raise(SpinReelEvent());
    f.e.frame(0.5f);
    // Capped: speed 0.1 × 3000, moved 0.1 × 300; the stop timer still counts the whole frame.
    EXPECT_FLOAT_EQ(reel.Speed, 300.f);
    EXPECT_FLOAT_EQ(f.y(reel), -30.f);
    EXPECT_FLOAT_EQ(reel._time, 0.5f);
}

TEST(ReelFrame, OneShiftPerFrameAndTheRestIsCarried) {
    SlotFixture f;
    UISGReel& reel = f.addReel(MagicClass::Air);
    f.bus->Raise(SpinReelEvent());
    // Straight into the stopping phase at full speed: 2.5 × 0.1 × 2000 = 500 units a frame,
    // more than two symbol heights.
    reel.InStop = true;
    reel.MinimumRotateDistance = 0;
    reel.Speed = 2000;
    SlottableMagic* lowest = reel.Symbols[0];
    SlottableMagic* second = reel.Symbols[1];
    f.e.frame(0.5f);
    EXPECT_EQ(reel.StopOffset, -1);
    EXPECT_FLOAT_EQ(f.y(reel), -500.f + 185.f);
    EXPECT_EQ(reel.Symbols[0], second);
    EXPECT_NE(reel.Symbols[0], lowest);
    f.e.frame(0.5f);
    EXPECT_EQ(reel.StopOffset, 0);
    EXPECT_FLOAT_EQ(f.y(reel), -315.f - 500.f + 185.f);
}

TEST(ReelFrame, SpringBackUsesTheWholeFrameTime) {
    SlotFixture f;
    f.game->BoundSpeed = 5;
    UISGReel& reel = f.addReel(MagicClass::Air);
    f.bus->Raise(SpinReelEvent());
    reel.InStop = true;
    reel.MinimumRotateDistance = 0;
    reel.StopOffset = 5;
    reel.InDamping = true;
    reel.transform().setLocalPosition({0, -40, 0});
    f.e.frame(0.15f); // factor 5 × 0.15 = 0.75, not 5 × 0.1
    EXPECT_FLOAT_EQ(f.y(reel), -10.f);
    f.e.frame(0.5f); // factor clamped to 1
    EXPECT_FLOAT_EQ(f.y(reel), 0.f);
    f.e.frame(0.01f);
    EXPECT_EQ(reel.reelState, ReelState::ApplyMagic);
}

TEST(ReelFrame, LaterSpinsStartTheStopTimerFromWhatTheLastStopLeft) {
    SlotFixture f(1.0f, 0);
    UISGReel& reel = f.addReel(MagicClass::Fire);
    const float dt = 1.f / 64; // exact in binary, so frame counts are exact
    auto framesToStopRequest = [&] {
        f.bus->Raise(SpinReelEvent());
        return f.runUntil([&] { return reel.InStop; }, dt);
    };
    const int first = framesToStopRequest();
    EXPECT_EQ(first, 65); // 64 frames fill one second, the next one sees it
    f.runUntil([&] { return reel.reelState == ReelState::WaitingForTimer; }, dt);
    const float carried = reel._time;
    ASSERT_GT(carried, 0.f);
    ASSERT_LT(carried, 1.f);
    f.bus->Raise(MagicDestroyedEvent(reel.ID));
    f.runUntil([&] { return reel.reelState == ReelState::WaitingForSpin; }, dt);
    EXPECT_EQ(reel._time, carried); // cooling down does not touch it

    const int second = framesToStopRequest();
    EXPECT_EQ(second, first - int(carried * 64 + 0.5f));
}

TEST(ReelFrame, APausedBattleFreezesTheReel) {
    SlotFixture f;
    UISGReel& reel = f.addReel(MagicClass::Air);
    f.bus->Raise(SpinReelEvent());
    f.runUntil([] { return false; }, 1.f / 60, 20);
    const float y = f.y(reel), speed = reel.Speed, time = reel._time;
    f.e.setTimeScale(0);
    f.runUntil([] { return false; }, 1.f / 60, 120);
    EXPECT_EQ(f.y(reel), y);
    EXPECT_EQ(reel.Speed, speed);
    EXPECT_EQ(reel._time, time);
    EXPECT_EQ(reel.reelState, ReelState::Spinning);
    f.e.setTimeScale(1);
    f.e.frame(1.f / 60);
    EXPECT_GT(reel.Speed, speed);
    EXPECT_NE(f.y(reel), y);
}

TEST(ReelPool, SpinningReusesSymbolInstances) {
    SlotFixture f(0.5f, 0);
    f.addReel(MagicClass::Lightning);
    f.addReel(MagicClass::Air);
    const size_t afterCreation = f.game->Pool().Created();
    for (int i = 0; i < 10; ++i) {
        f.bus->Raise(SpinReelEvent());
        f.bus->Raise(SpinReelEvent());
        f.runUntil([&] {
            return f.game->Reels[0]->reelState == ReelState::WaitingForTimer &&
                   f.game->Reels[1]->reelState == ReelState::WaitingForTimer;
        });
        f.bus->Raise(MagicDestroyedEvent(0));
        f.bus->Raise(MagicDestroyedEvent(1));
        f.runUntil([&] { return f.game->Reels[1]->reelState == ReelState::WaitingForSpin; });
    }
    EXPECT_EQ(f.log.stopped.size(), 20u);
    // Dozens of symbols went by; at most a few more instances than the twelve on the strips.
    EXPECT_LE(f.game->Pool().Created(), afterCreation + 6);
}
