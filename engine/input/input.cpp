#include "engine/input/input.h"

namespace engine {

void Input::feedPointerDown(Vec2 p) {
    queue_.push_back({Event::Down, p, {}});
}
void Input::feedPointerMove(Vec2 p) {
    queue_.push_back({Event::Move, p, {}});
}
void Input::feedPointerUp(Vec2 p) {
    queue_.push_back({Event::Up, p, {}});
}
void Input::feedKeyDown(const std::string& k) {
    queue_.push_back({Event::KeyDown, {}, k});
}
void Input::feedKeyUp(const std::string& k) {
    queue_.push_back({Event::KeyUp, {}, k});
}

// One press and one release per frame at most take effect, so a click fed between two
// frames still shows as down in one frame and up in the next.
void Input::onFrameBegin(Engine&) {
    down_ = false;
    up_ = false;
    keysDown_.clear();
    size_t consumed = 0;
    for (; consumed < queue_.size(); ++consumed) {
        const Event& e = queue_[consumed];
        if (e.kind == Event::Down) {
            if (down_ || up_) break;
            position_ = e.position;
            down_ = held_ = true;
        } else if (e.kind == Event::Up) {
            if (up_ || down_) break;
            position_ = e.position;
            up_ = true;
            held_ = false;
        } else if (e.kind == Event::Move) {
            position_ = e.position;
        } else if (e.kind == Event::KeyDown) {
            keysDown_.insert(e.key);
            keysHeld_.insert(e.key);
        } else {
            keysHeld_.erase(e.key);
        }
    }
    queue_.erase(queue_.begin(), queue_.begin() + long(consumed));
}

} // namespace engine
