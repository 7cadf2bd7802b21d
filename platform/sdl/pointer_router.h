// Turns raw pointer presses, moves and releases (mouse or first touch, in drawable pixels)
// into engine input in game-area pixels: a press in a letterbox bar is ignored, and a drag
// that leaves the game area keeps reporting on its edge until it is released.
#pragma once

#include "engine/core/math.h"
#include "engine/input/input.h"
#include "platform/sdl/letterbox.h"

namespace platform {

class PointerRouter {
public:
    void press(engine::Vec2 drawablePoint, const Letterbox& box, engine::Input& input);
    void move(engine::Vec2 drawablePoint, const Letterbox& box, engine::Input& input);
    void release(engine::Vec2 drawablePoint, const Letterbox& box, engine::Input& input);
    bool pressed() const { return pressed_; }

private:
    bool pressed_ = false;
};

} // namespace platform
