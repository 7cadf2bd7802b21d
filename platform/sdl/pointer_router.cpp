#include "platform/sdl/pointer_router.h"

namespace platform {

void PointerRouter::press(engine::Vec2 p, const Letterbox& box, engine::Input& input) {
    if (pressed_) return; // a second button or finger while one is down
    auto game = box.toGame(p);
    if (!game) return;
    pressed_ = true;
    input.feedPointerDown(*game);
}

void PointerRouter::move(engine::Vec2 p, const Letterbox& box, engine::Input& input) {
    if (pressed_) {
        input.feedPointerMove(box.toGameClamped(p));
    } else if (auto game = box.toGame(p)) {
        input.feedPointerMove(*game);
    } else {
        input.feedPointerLeave(); // a mouse over a bar points at nothing of the game
    }
}

void PointerRouter::release(engine::Vec2 p, const Letterbox& box, engine::Input& input) {
    // A release whose press was ignored (in a bar) is ignored too, so the engine never sees
    // an up without a down.
    if (!pressed_) return;
    pressed_ = false;
    input.feedPointerUp(box.toGameClamped(p));
}

} // namespace platform
