/*
 * Steps the engine back to back, without waiting on a clock.
 */
#include "platform/headless/headless_driver.h"

#include <cmath>

namespace platform {

void HeadlessDriver::runFrames(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i)
        engine_.frame(frameTime_);
}

void HeadlessDriver::runSeconds(double seconds) {
    // The 1e-9 absorbs division error: 2.0000000001 frames run as 2, while 2.5 round up to 3.
    runFrames(std::int64_t(std::ceil(seconds / double(frameTime_) - 1e-9)));
}

bool HeadlessDriver::runUntil(const std::function<bool()>& done, std::int64_t maxFrames) {
    for (std::int64_t i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine_.frame(frameTime_);
    }
    return done();
}

} // namespace platform
