// Tells a long press of the primary pointer from a tap and a drag: a press held still (within
// `slop` pixels of where it began) for `holdSeconds` of real time becomes a long press, once;
// a press that wanders further first, or is released sooner, never does.
#pragma once

#include "engine/core/math.h"

namespace engine {

class LongPressDetector {
public:
    float holdSeconds = 0.5f;
    float slop = 12;

    // Once a frame, with the frame's pointer state (as Input reports it) and the real time.
    void update(bool down, bool held, bool up, Vec2 position, double now);

    // The held press became a long press in this frame.
    bool fired() const { return fired_; }
    // The press held now, or released in this frame, became a long press.
    bool isLong() const { return long_; }
    // Where the press began.
    Vec2 pressPosition() const { return pressPosition_; }

private:
    bool tracking_ = false, fired_ = false, long_ = false;
    Vec2 pressPosition_{};
    double pressedAt_ = 0;
};

} // namespace engine
