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
    // A pointer that points without a press: a mouse that moved over the window since its last
    // press or release. A finger never hovers, and neither does a pointer that left the window.
    bool pointerHovering() const { return hovering_; }
    // Key names are compared without regard to case.
    bool keyDown(const std::string& key) const {
        return keysDown_.contains(keyName(key));
    } // pressed this frame
    bool keyHeld(const std::string& key) const { return keysHeld_.contains(keyName(key)); } // pressed now
    bool keyUp(const std::string& key) const { return keysUp_.contains(keyName(key)); } // released this frame
    const std::set<std::string>& keysDownThisFrame() const { return keysDown_; }
    // A press that one reader acted on is no press for the readers after it this frame.
    void takeKey(const std::string& key) { keysDown_.erase(keyName(key)); }

    // --- fed between frames (back end events, scripts). Key names: "escape", "space", "tab",
    // "return" (either Enter), the arrows "up", "down", "left", "right", "f11", "f12", "0".."9",
    // letters "a".."z", "shift" (either Shift). Like the pointer, a key takes at most one press and
    // one release per frame; later events wait for the next frame. A press of a key already
    // held (key repeat) and a release of a pointer that is not held are ignored.
    void feedPointerDown(Vec2 screen);
    void feedPointerMove(Vec2 screen);
    void feedPointerUp(Vec2 screen);
    // The pointer left the game area (the window, or into a bar beside the game).
    void feedPointerLeave();
    void feedKeyDown(const std::string& key);
    void feedKeyUp(const std::string& key);
    // Whether `key` is one of the names above (in any case).
    static bool isKeyName(const std::string& key);

    void onFrameBegin(Engine&) override;

private:
    static std::string keyName(const std::string& key);
    struct Event {
        enum Kind { Down, Move, Up, Leave, KeyDown, KeyUp } kind;
        Vec2 position;
        std::string key;
    };
    std::vector<Event> queue_;
    bool down_ = false, held_ = false, up_ = false, hovering_ = false;
    Vec2 position_{};
    std::set<std::string> keysDown_, keysHeld_, keysUp_;
};

} // namespace engine
