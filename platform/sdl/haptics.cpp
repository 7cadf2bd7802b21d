#include "platform/sdl/haptics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {

Haptics::~Haptics() {
    close();
}

bool Haptics::open() {
    if (device_) return true;
    if (!subsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
        subsystem_ = true;
    }
    for (int i = 0; i < SDL_NumHaptics() && !device_; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
            device_ = h;
        else
            SDL_HapticClose(h);
    }
    return device_ != nullptr;
}

void Haptics::close() {
    if (device_) SDL_HapticClose(device_);
    device_ = nullptr;
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    subsystem_ = false;
}

void Haptics::pulse(float strength, int milliseconds) {
    if (!device_ || milliseconds <= 0 || !std::isfinite(strength)) return;
    SDL_HapticRumblePlay(device_, std::clamp(strength, 0.f, 1.f), Uint32(std::min(milliseconds, 5000)));
}

} // namespace platform
