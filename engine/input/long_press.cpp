#include "engine/input/long_press.h"

namespace engine {

void LongPressDetector::update(bool down, bool held, bool up, Vec2 position, double now) {
    fired_ = false;
    // A release in the previous frame ended the press it belonged to.
    if (!held && !up) long_ = false;
    if (down) {
        tracking_ = true;
        long_ = false;
        pressPosition_ = position;
        pressedAt_ = now;
    }
    if (!tracking_) return;
    if ((position - pressPosition_).length() > slop) {
        tracking_ = false; // a drag
        return;
    }
    if (held && now - pressedAt_ >= double(holdSeconds)) {
        tracking_ = false;
        fired_ = long_ = true;
        return;
    }
    if (!held) tracking_ = false; // released before the time was up: a tap
}

} // namespace engine
