/*
 * Applies one gain to every channel of a frame, which keeps the balance between channels. That
 * gain carries over from call to call, so successive blocks of a stream belong in order through
 * one object. Both sample formats share the same loop, differing in full scale and rounding.
 */
#include "engine/audio/peak_limiter.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace engine {

namespace {
float fromDb(float db) {
    return std::pow(10.f, db / 20.f);
}
} // namespace

// The ceiling is capped at full scale so rounded 16-bit results fit. At 48000 Hz and 0.15 s, each
// frame closes about 1/7200 of the gap.
PeakLimiter::PeakLimiter(int sampleRate, int channels, float ceilingDb, float makeupDb, float releaseSeconds)
    : channels_(std::max(1, channels)), ceiling_(std::min(1.f, fromDb(ceilingDb))), makeup_(fromDb(makeupDb)),
      release_(1.f - std::exp(-1.f / (float(std::max(1, sampleRate)) * std::max(1e-4f, releaseSeconds)))),
      gain_(makeup_) {}

template <class Sample> void PeakLimiter::run(Sample* samples, size_t frames, float fullScale) {
    const float ceiling = ceiling_ * fullScale;
    for (size_t f = 0; f < frames; ++f) {
        Sample* frame = samples + f * size_t(channels_);
        float peak = 0;
        for (int c = 0; c < channels_; ++c)
            peak = std::max(peak, std::fabs(float(frame[c])));
        // Back towards the makeup gain, then down at once if this frame would pass the ceiling.
        gain_ += (makeup_ - gain_) * release_;
        // With ceiling 0.8, peak 1 and gain 2, the gain drops to 0.8. Silence never gets here, so
        // peak is not 0 in the division.
        if (peak * gain_ > ceiling) gain_ = ceiling / peak;
        for (int c = 0; c < channels_; ++c) {
            const float v = std::clamp(float(frame[c]) * gain_, -ceiling, ceiling);
            if constexpr (std::is_integral_v<Sample>)
                frame[c] = Sample(std::lround(v));
            else
                frame[c] = v;
        }
    }
}

void PeakLimiter::process(std::int16_t* samples, size_t frames) {
    run(samples, frames, 32767.f);
}

void PeakLimiter::process(float* samples, size_t frames) {
    // An infinite sample would pull the gain to 0, and a NaN would slip past the peak test into
    // the output.
    for (size_t i = 0; i < frames * size_t(channels_); ++i)
        if (!std::isfinite(samples[i])) samples[i] = 0;
    run(samples, frames, 1.f);
}

} // namespace engine
