// The last stage of a mix: a gain that lifts the whole mix (making up for the headroom the
// voices were mixed with) and comes down at once wherever a sample would pass the ceiling,
// then recovers smoothly. No sample leaves it above the ceiling, so a busy moment gets a
// little quieter instead of clipping.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class PeakLimiter {
public:
    // `ceilingDb` and `makeupDb` in dB of full scale and of gain; the gain takes
    // `releaseSeconds` to come most of the way (1 - 1/e) back after a peak.
    PeakLimiter(int sampleRate, int channels, float ceilingDb = -1.5f, float makeupDb = 6.f,
                float releaseSeconds = 0.15f);

    // Interleaved frames, in place.
    void process(std::int16_t* samples, size_t frames);
    void process(float* samples, size_t frames);

    // The gain applied to the last frame (linear, at most the makeup).
    float gain() const { return gain_; }
    float ceiling() const { return ceiling_; }

private:
    template <class Sample> void run(Sample* samples, size_t frames, float fullScale);

    int channels_;
    float ceiling_; // linear, of full scale
    float makeup_;  // linear
    float release_; // share of the way back to the makeup gain per frame
    float gain_;
};

} // namespace engine
