/*
 * Keeps the first device whose rumble initialises and plays each pulse on it as one short rumble.
 */
#include "platform/sdl/haptics.h"

#include <SDL.h>

namespace platform {

SdlHaptics::~SdlHaptics() {
    close();
}

bool SdlHaptics::open() {
    if (device_) return true;
    if (!subsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
        subsystem_ = true;
    }
    // Finding no device leaves the subsystem up, so a later call only scans again.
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

void SdlHaptics::close() {
    // The device must close before the subsystem it belongs to shuts down.
    if (device_) SDL_HapticClose(device_);
    device_ = nullptr;
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    subsystem_ = false;
}

void SdlHaptics::pulse(engine::HapticPulse kind) {
    RecordingHaptics::pulse(kind);
    if (!device_) return;
    bool light = kind == engine::HapticPulse::Light;
    // Strength is a fraction of full, length in milliseconds.
    SDL_HapticRumblePlay(device_, light ? 0.35f : 0.7f, light ? 20u : 45u);
}

} // namespace platform
