#include "engine/input/input.h"

#include <cctype>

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
void Input::feedPointerLeave() {
    queue_.push_back({Event::Leave, {}, {}});
}
void Input::feedKeyDown(const std::string& k) {
    queue_.push_back({Event::KeyDown, {}, keyName(k)});
}
void Input::feedKeyUp(const std::string& k) {
    queue_.push_back({Event::KeyUp, {}, keyName(k)});
}

std::string Input::keyName(const std::string& key) {
    std::string out = key;
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool Input::isKeyName(const std::string& key) {
    const std::string k = keyName(key);
    for (const char* named :
         {"escape", "space", "tab", "return", "up", "down", "left", "right", "f11", "f12", "shift"})
        if (k == named) return true;
    return k.size() == 1 && ((k[0] >= '0' && k[0] <= '9') || (k[0] >= 'a' && k[0] <= 'z'));
}

// One press and one release per frame at most take effect, so a click fed between two
// frames still shows as down in one frame and up in the next.
void Input::onFrameBegin(Engine&) {
    down_ = false;
    up_ = false;
    keysDown_.clear();
    keysUp_.clear();
    size_t consumed = 0;
    for (; consumed < queue_.size(); ++consumed) {
        const Event& e = queue_[consumed];
        if (e.kind == Event::Down) {
            if (down_ || up_) break;
            position_ = e.position;
            down_ = held_ = true;
            hovering_ = false;
        } else if (e.kind == Event::Up) {
            if (up_ || down_) break;
            position_ = e.position;
            // A release without a press (one that began outside the window) is no click.
            if (!held_) continue;
            up_ = true;
            held_ = false;
        } else if (e.kind == Event::Move) {
            position_ = e.position;
            if (!held_) hovering_ = true;
        } else if (e.kind == Event::Leave) {
            hovering_ = false;
        } else if (e.kind == Event::KeyDown) {
            if (keysUp_.contains(e.key)) break;
            if (keysHeld_.contains(e.key)) continue; // key repeat
            keysDown_.insert(e.key);
            keysHeld_.insert(e.key);
        } else {
            if (keysDown_.contains(e.key)) break;
            if (!keysHeld_.contains(e.key)) continue;
            keysHeld_.erase(e.key);
            keysUp_.insert(e.key);
        }
    }
    queue_.erase(queue_.begin(), queue_.begin() + long(consumed));
}

} // namespace engine
