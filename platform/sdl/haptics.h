// Short vibration pulses on a rumble-capable device when one is present; nothing otherwise
// (the engine records the pulses it asked for either way).
#pragma once

struct _SDL_Haptic;

namespace platform {

class Haptics {
public:
    Haptics() = default;
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    // Looks for the first device that can rumble; false when there is none.
    bool open();
    void close();
    bool available() const { return device_ != nullptr; }
    // strength in [0, 1], duration in milliseconds.
    void pulse(float strength, int milliseconds);

private:
    _SDL_Haptic* device_ = nullptr;
    bool subsystem_ = false;
};

} // namespace platform
