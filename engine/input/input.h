// Pointer and key input for the frame: the primary pointer (mouse or first touch alike) and
// keys, fed by a back end or by scripts between frames and read by game code during it.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine {

class Input : public EngineModule {
public:
    // --- read during a frame. Screen positions are in pixels, origin at the bottom left.
    bool pointerDown() const { return down_; } // pressed this frame
    bool pointerHeld() const { return held_; } // pressed now
    bool pointerUp() const { return up_; }     // released this frame
    Vec2 pointerPosition() const { return position_; }
    bool keyDown(const std::string& key) const { return keysDown_.contains(key); }
    bool keyHeld(const std::string& key) const { return keysHeld_.contains(key); }
    const std::set<std::string>& keysDownThisFrame() const { return keysDown_; }

    // --- fed between frames (back end events, scripts). Key names: "escape", "space",
    // "f11", "0".."9", letters "a".."z".
    void feedPointerDown(Vec2 screen);
    void feedPointerMove(Vec2 screen);
    void feedPointerUp(Vec2 screen);
    void feedKeyDown(const std::string& key);
    void feedKeyUp(const std::string& key);

    void onFrameBegin(Engine&) override;

private:
    struct Event {
        enum Kind { Down, Move, Up, KeyDown, KeyUp } kind;
        Vec2 position;
        std::string key;
    };
    std::vector<Event> queue_;
    bool down_ = false, held_ = false, up_ = false;
    Vec2 position_{};
    std::set<std::string> keysDown_, keysHeld_;
};

} // namespace engine
