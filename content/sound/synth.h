// A tiny synthesiser for sounds made in code: oscillators, noise, filters, envelopes and a few
// instruments (pluck, pad, bass, lead, drums) that add themselves into a mono buffer. Notes in a
// loop wrap round the end of the buffer, so a loop's tail rings on into its own start and the
// seam is inaudible. Deterministic: every random source is seeded.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace content::sound {

inline constexpr int kRate = 44100;
inline constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

using Buffer = std::vector<float>;

inline float midiHz(float note) {
    return 440.f * std::exp2((note - 69.f) / 12.f);
}
inline long secondsToSamples(double s) {
    return long(s * kRate + 0.5);
}

// Sine of a phase given in cycles (table lookup; much cheaper than std::sin per sample).
float sine(float cycles);
// Triangle and a soft square, both in [-1, 1], phase in cycles.
inline float triangle(float cycles) {
    float p = cycles - std::floor(cycles);
    return 4.f * std::fabs(p - 0.5f) - 1.f;
}
// A cheap tanh-like curve, exact enough for |x| <= 3 and clamped beyond.
inline float softClip(float x) {
    if (x <= -3.f) return -1.f;
    if (x >= 3.f) return 1.f;
    return x * (27.f + x * x) / (27.f + 9.f * x * x);
}
inline float softSquare(float cycles) {
    return softClip(3.f * sine(cycles));
}

// An exponential decay stepped once per sample (exp(-t / seconds)) without calling exp.
struct Decay {
    float value = 1, k;
    explicit Decay(float seconds) : k(std::exp(-1.f / (seconds * float(kRate)))) {}
    float next() {
        float v = value;
        value *= k;
        return v;
    }
};

class Noise {
public:
    explicit Noise(std::uint32_t seed) : s_(seed * 747796405U + 2891336453U) {}
    float next() { // white noise in [-1, 1]
        s_ = s_ * 1664525U + 1013904223U;
        return float(s_ >> 8) / float(1 << 23) - 1.f;
    }

private:
    std::uint32_t s_;
};

// One-pole low-pass; high-pass is the input minus the low-pass.
struct OnePole {
    float z = 0, a = 0, lastHz = -1;
    float lowpass(float x, float cutoffHz) {
        if (cutoffHz != lastHz) { // most voices keep one cutoff: compute the coefficient once
            a = 1.f - std::exp(-kTwoPi * cutoffHz / float(kRate));
            lastHz = cutoffHz;
        }
        z += a * (x - z);
        return z;
    }
};

// State-variable filter (Chamberlin) for band-pass sweeps.
struct Svf {
    float low = 0, band = 0, f = 0, lastHz = -1;
    float bandpass(float x, float cutoffHz, float q) {
        if (cutoffHz != lastHz) {
            f = 2.f *
                std::sin(std::numbers::pi_v<float> * std::fmin(cutoffHz, 0.2f * float(kRate)) / float(kRate));
            lastHz = cutoffHz;
        }
        low += f * band;
        float high = x - low - band / q;
        band += f * high;
        return band;
    }
};

// Linear attack then exponential decay; `t` and the times in seconds.
inline float envAttackDecay(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}
// Attack, hold at 1 until `length`, then release; smooth at both ends.
inline float envGate(float t, float attack, float length, float release) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    if (t < length) return 1;
    float r = (t - length) / release;
    return r < 1 ? (1 - r) * (1 - r) : 0;
}

// Adds `length` samples of fn(i) (i counts from 0) into buf from `start`; in a loop the samples
// past the end wrap round to the start, otherwise they are dropped.
template <class F> void addVoice(Buffer& buf, long start, long length, bool wrap, F&& fn) {
    const long n = long(buf.size());
    if (n == 0) return;
    long at = wrap ? ((start % n) + n) % n : start;
    for (long i = 0; i < length; ++i, ++at) {
        if (at >= n) {
            if (!wrap) break;
            at -= n;
        }
        float v = fn(i); // always called: voices keep per-sample state
        if (at >= 0) buf[size_t(at)] += v;
    }
}

// Scales so the peak is exactly `peak` (or leaves silence alone).
void normalise(Buffer& buf, float peak);

// ---- instruments (all with a few milliseconds of attack so nothing clicks) ---------------

// A bell-like pluck: sine plus a soft octave, quick decay.
void pluck(Buffer& buf, double at, float note, float decay, float volume, bool wrap);
// A soft chord pad: detuned triangles, slow attack and release, low-passed.
void pad(Buffer& buf, double at, const std::vector<float>& notes, double length, float volume, bool wrap);
// Round bass: sine with a little saturated triangle.
void bass(Buffer& buf, double at, float note, double length, float volume, bool wrap);
// Bright lead: soft square with vibrato.
void lead(Buffer& buf, double at, float note, double length, float volume, bool wrap);
void kick(Buffer& buf, double at, float volume, bool wrap);
void snare(Buffer& buf, double at, float volume, bool wrap, std::uint32_t seed);
void hat(Buffer& buf, double at, float volume, float decay, bool wrap, std::uint32_t seed);

} // namespace content::sound
