#include "platform/sdl/frame_pacer.h"

namespace platform {

void FramePacer::setRates(int targetFps, int displayHz) {
    displayHz_ = displayHz > 0 ? displayHz : 60;
    targetFps_ = targetFps > 0 ? targetFps : displayHz_;
    period_ = std::uint64_t(double(ticksPerSecond_) / targetFps_);
}

void FramePacer::presented(std::uint64_t now, bool vsync) {
    vsync_ = vsync;
    if (vsync && vsyncHolds_ && lastPresent_ != 0) {
        // Some virtual displays accept vsync and never wait. Their presents follow each
        // other faster than the display refreshes on average; a single one may not (a
        // present that returned late makes the next interval short even with vsync). So
        // the mean over 20 intervals that are not stalls decides, once and for all.
        const double refresh = double(ticksPerSecond_) / displayHz_;
        const double interval = double(now - lastPresent_);
        if (interval < 1.5 * refresh) {
            intervalSum_ += interval;
            if (++intervals_ == 20) {
                if (intervalSum_ / intervals_ < 0.97 * refresh) vsyncHolds_ = false;
                intervals_ = 0;
                intervalSum_ = 0;
            }
        }
    }
    lastPresent_ = now;
}

std::uint64_t FramePacer::due(std::uint64_t now) {
    if (period_ == 0) setRates(targetFps_, displayHz_);
    const bool presentedNow = lastPresent_ != 0;
    // A display faster than the target still needs the clock to hold the target.
    const bool displayPaced = presentedNow && vsync_ && vsyncHolds_ && displayHz_ * 10 <= targetFps_ * 11;
    if (displayPaced || next_ == 0 || now > next_ + period_) {
        next_ = now + period_;
        return now;
    }
    const std::uint64_t at = next_;
    next_ += period_;
    return at;
}

} // namespace platform
