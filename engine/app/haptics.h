// Short vibration pulses on devices that have them. The back end supplies the real one; the
// default records what was asked, for tests and headless runs.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

enum class HapticPulse { Light, Medium };

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void pulse(HapticPulse kind) = 0;
    void light() { pulse(HapticPulse::Light); }
    void medium() { pulse(HapticPulse::Medium); }
};

class RecordingHaptics : public Haptics {
public:
    void pulse(HapticPulse kind) override { pulses_.push_back(kind); }
    const std::vector<HapticPulse>& pulses() const { return pulses_; }
    size_t count() const { return pulses_.size(); }
    size_t count(HapticPulse kind) const;
    void clear() { pulses_.clear(); }

private:
    std::vector<HapticPulse> pulses_;
};

} // namespace engine
