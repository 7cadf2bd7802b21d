// Frame pacing on a made-up microsecond clock: the rate the deadlines give, stalls, and
// telling a vsync that holds from one that does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/sdl/frame_pacer.h"

using platform::FramePacer;

namespace {

constexpr std::uint64_t kMicros = 1'000'000;

} // namespace

// Sleeps end late by whatever the system gives; the deadlines do not drift with them, so
// 60 frames take one second, not 60 times a rounded-down sleep.
TEST(FramePacer, AveragesTheTargetRateWhateverTheWorkAndTheOversleep) {
    struct Case {
        std::uint64_t work, oversleep; // microseconds per frame
    };
    for (const Case c : {Case{0, 0}, Case{3000, 900}, Case{7777, 150}, Case{15000, 1000}}) {
        SCOPED_TRACE(testing::Message() << "work " << c.work << " oversleep " << c.oversleep);
        FramePacer pacer(kMicros);
        pacer.setRates(60, 60);
        std::uint64_t now = 1000;
        pacer.skipped(); // no vsync: the clock paces
        now = std::max(now, pacer.due(now));
        const std::uint64_t start = now;
        for (int frame = 0; frame < 600; ++frame) {
            now += c.work;
            const std::uint64_t at = pacer.due(now);
            if (at > now) now = at + c.oversleep;
        }
        const double fps = 600.0 * kMicros / double(now - start);
        EXPECT_NEAR(fps, 60.0, 0.1);
    }
}

TEST(FramePacer, AStallRestartsTheRhythmInsteadOfRushing) {
    FramePacer pacer(kMicros);
    pacer.setRates(60, 60);
    std::uint64_t now = 1000;
    now = std::max(now, pacer.due(now));
    now += 100'000;                         // a frame of 100 ms
    EXPECT_EQ(pacer.due(now), now);         // late: go on at once
    EXPECT_EQ(pacer.due(now), now + 16666); // but the next one waits a whole frame
}

TEST(FramePacer, VsyncPacesOnlyWhereItHoldsAtAboutTheTargetRate) {
    struct Case {
        const char* what;
        int displayHz;
        std::vector<std::uint64_t> intervals; // between presents, repeated, microseconds
        bool holds;
        bool waits; // the clock still paces after a present
    };
    const Case cases[] = {
        {"a 60 Hz display", 60, {16667}, true, false},
        {"late and early returns around the refresh", 60, {17900, 15434}, true, false},
        {"stalls among the frames", 60, {16667, 16667, 16667, 50000}, true, false},
        {"presents that never wait", 60, {15800}, false, true},
        {"a 144 Hz display", 144, {6944}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer(kMicros);
        pacer.setRates(60, c.displayHz);
        std::uint64_t now = 1000;
        bool waited = false;
        for (int i = 0; i < 100; ++i) {
            now += c.intervals[size_t(i) % c.intervals.size()];
            pacer.presented(now, true);
            waited = pacer.due(now) > now;
        }
        EXPECT_EQ(pacer.vsyncHolds(), c.holds);
        EXPECT_EQ(waited, c.waits);
    }
}
