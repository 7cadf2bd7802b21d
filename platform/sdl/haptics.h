// Haptic pulses on a rumble-capable device when one is present. Pulses are recorded as by
// the engine's default either way, so state dumps look the same with or without a device.
#pragma once

#include "engine/app/haptics.h"

struct _SDL_Haptic;

namespace platform {

class SdlHaptics : public engine::RecordingHaptics {
public:
    SdlHaptics() = default;
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    // Looks for the first device that can rumble; false when there is none.
    bool open();
    void close();
    bool available() const { return device_ != nullptr; }

    void pulse(engine::HapticPulse kind) override;

private:
    _SDL_Haptic* device_ = nullptr;
    bool subsystem_ = false;
};

} // namespace platform
