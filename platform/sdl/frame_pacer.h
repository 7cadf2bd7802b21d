// When a window's next frame is due, on a clock given in ticks (the front end uses SDL's
// performance counter; tests use a made-up one). Frames are due a whole period apart from
// a deadline that accumulates, so the rate averages the target exactly whatever the sleeps
// round to; a frame more than a period late starts the rhythm again instead of rushing.
// Where vsync holds at about the target rate the display sets the rhythm and nothing is
// waited; whether it holds is judged from how far apart the presents come.
#pragma once

#include <cstdint>

namespace platform {

class FramePacer {
public:
    explicit FramePacer(std::uint64_t ticksPerSecond) : ticksPerSecond_(ticksPerSecond) {}

    // The wanted frame rate (<= 0: the display's) and the display's refresh rate, Hz.
    void setRates(int targetFps, int displayHz);
    // A painted frame's present returned at `now`; `vsync` when the renderer has it on.
    void presented(std::uint64_t now, bool vsync);
    // A frame that presented nothing (still picture, minimised window).
    void skipped() { lastPresent_ = 0; }
    // Called once per frame after presenting (or not): the tick to wait for, or `now` when
    // the next frame may start at once.
    std::uint64_t due(std::uint64_t now);

    // False once presents came faster than the display refreshes: the clock paces then.
    bool vsyncHolds() const { return vsyncHolds_; }
    std::uint64_t period() const { return period_; }

private:
    std::uint64_t ticksPerSecond_;
    int targetFps_ = 60;
    int displayHz_ = 60;
    std::uint64_t period_ = 0;
    std::uint64_t next_ = 0;        // when the next frame is due; 0 before the first
    std::uint64_t lastPresent_ = 0; // when the last painted frame's present returned
    bool vsync_ = false;            // the last frame was presented with vsync on
    bool vsyncHolds_ = true;
    int intervals_ = 0; // present-to-present intervals sampled, and their sum in ticks
    double intervalSum_ = 0;
};

} // namespace platform
