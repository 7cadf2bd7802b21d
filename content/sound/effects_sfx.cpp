// Short sound effects and jingles.
#include "content/sound/sound_recipes.h"

#include <algorithm>

namespace content::sound {

namespace {

Buffer make(double seconds) {
    return Buffer(size_t(secondsToSamples(seconds)), 0.f);
}

// Fades the last `seconds` to silence so a one-shot never ends on a jump.
void fadeTail(Buffer& b, double seconds) {
    long n = std::min(long(b.size()), secondsToSamples(seconds));
    for (long i = 0; i < n; ++i)
        b[b.size() - size_t(n) + size_t(i)] *= float(n - i) / float(n);
}

// Band-passed noise whose centre moves from f0 to f1 through fPeak (whooshes, splashes).
void sweptNoise(Buffer& b, double at, double length, float f0, float fPeak, float f1, float q, float volume,
                std::uint32_t seed, float attack) {
    Noise noise(seed);
    Svf f;
    long len = secondsToSamples(length);
    addVoice(b, secondsToSamples(at), len, false, [&](long i) {
        float u = float(i) / float(len);
        float hz = u < 0.5f ? f0 + (fPeak - f0) * (u * 2) : fPeak + (f1 - fPeak) * (u * 2 - 1);
        float env = u < attack ? u / attack : std::pow(1 - (u - attack) / (1 - attack), 1.6f);
        return volume * env * f.bandpass(noise.next(), hz, q);
    });
}

// Short noisy pops scattered in time (fire crackle).
void crackles(Buffer& b, double from, double to, int count, float volume, std::uint32_t seed) {
    Noise pick(seed);
    for (int k = 0; k < count; ++k) {
        double at = from + (to - from) * double(pick.next() * 0.5f + 0.5f);
        float v = volume * (0.4f + 0.6f * (pick.next() * 0.5f + 0.5f));
        Noise n(seed * 31U + std::uint32_t(k));
        OnePole hp;
        addVoice(b, secondsToSamples(at), secondsToSamples(0.012), false, [&](long i) {
            float t = float(i) / float(kRate);
            float x = n.next();
            return v * envAttackDecay(t, 0.0005f, 0.003f) * (x - hp.lowpass(x, 1500.f));
        });
    }
}

// A tone whose pitch glides exponentially from hz0 to hz1.
void glide(Buffer& b, double at, double length, float hz0, float hz1, float volume, float decay,
           bool square) {
    float phase = 0;
    long len = secondsToSamples(length);
    addVoice(b, secondsToSamples(at), len, false, [&](long i) {
        float u = float(i) / float(len);
        float t = float(i) / float(kRate);
        float hz = hz0 * std::pow(hz1 / hz0, u);
        phase += hz / float(kRate);
        float env = envAttackDecay(t, 0.003f, decay) * (1 - u);
        return volume * env * (square ? softSquare(phase) : sine(phase));
    });
}

} // namespace

Buffer makeClick() {
    Buffer b = make(kClickSeconds);
    glide(b, 0, 0.05, 2200, 1400, 0.8f, 0.012f, false);
    Noise n(3);
    addVoice(b, 0, secondsToSamples(0.006), false,
             [&](long i) { return 0.3f * n.next() * envAttackDecay(float(i) / kRate, 0.0005f, 0.0015f); });
    normalise(b, 0.7f);
    fadeTail(b, 0.01);
    return b;
}

// A whirr that repeats every 0.75 s: a tick 16 times a second on top of a filtered hum. Every
// frequency fits a whole number of cycles into the loop, and the noise is filtered circularly.
Buffer makeReelSpin() {
    const long n = secondsToSamples(kReelSpinSeconds);
    Buffer b(size_t(n), 0.f);
    Noise noise(5);
    Buffer raw(static_cast<size_t>(n));
    for (auto& s : raw)
        s = noise.next();
    Svf f;
    for (int pass = 0; pass < 2; ++pass) // the first pass only settles the filter
        for (long i = 0; i < n; ++i) {
            float v = f.bandpass(raw[size_t(i)], 900.f, 1.2f);
            if (pass == 1) b[size_t(i)] = 0.35f * v;
        }
    for (long i = 0; i < n; ++i) {
        float t = float(i) / float(kRate);
        float am = 0.6f + 0.4f * sine(16.f * t);
        b[size_t(i)] = b[size_t(i)] * am + 0.18f * sine(108.f * t) + 0.06f * sine(216.f * t);
    }
    for (int k = 0; k < 12; ++k)
        addVoice(b, secondsToSamples(0.0625 * k), secondsToSamples(0.03), true, [&](long i) {
            float t = float(i) / float(kRate);
            return 0.35f * envAttackDecay(t, 0.0008f, 0.005f) * sine(2600.f * t);
        });
    normalise(b, 0.55f);
    return b;
}

Buffer makeReelStop() {
    Buffer b = make(kReelStopSeconds);
    kick(b, 0, 0.8f, false);
    sweptNoise(b, 0, 0.08, 600, 400, 200, 0.8f, 0.5f, 7, 0.05f);
    pluck(b, 0.015, 88, 0.08f, 0.35f, false); // E6 ding
    pluck(b, 0.015, 95, 0.05f, 0.15f, false);
    normalise(b, 0.8f);
    fadeTail(b, 0.05);
    return b;
}

Buffer makeCast(int element) {
    Buffer b = make(kCastSeconds[element < 0 || element > 3 ? 3 : element]);
    switch (element) {
    case 0: // air: a rising, then falling whoosh
        sweptNoise(b, 0, 0.6, 300, 2200, 500, 1.6f, 1.f, 11, 0.45f);
        sweptNoise(b, 0.05, 0.5, 600, 3500, 900, 3.f, 0.5f, 12, 0.5f);
        break;
    case 1: // fire: a roaring swell with crackles
        sweptNoise(b, 0, 0.7, 200, 900, 300, 0.7f, 1.f, 21, 0.35f);
        glide(b, 0, 0.5, 90, 160, 0.35f, 0.3f, false);
        crackles(b, 0.05, 0.6, 26, 0.8f, 22);
        break;
    case 2: // lightning: a falling zap with a buzz
        glide(b, 0, 0.35, 1800, 160, 0.6f, 0.12f, true);
        glide(b, 0.02, 0.4, 2400, 300, 0.3f, 0.15f, true);
        sweptNoise(b, 0, 0.2, 5000, 3000, 1500, 1.5f, 0.5f, 31, 0.05f);
        break;
    default: // water: bubbles rising over a wash
        sweptNoise(b, 0, 0.5, 400, 1200, 600, 1.f, 0.45f, 41, 0.3f);
        for (int k = 0; k < 6; ++k)
            glide(b, 0.05 + 0.07 * k, 0.07, 320.f + 60.f * float(k), 900.f + 90.f * float(k), 0.5f, 0.04f,
                  false);
        break;
    }
    normalise(b, 0.75f);
    fadeTail(b, 0.04);
    return b;
}

Buffer makeHit(int element) {
    Buffer b = make(kHitSeconds[element < 0 || element > 3 ? 3 : element]);
    switch (element) {
    case 0: // air: a sharp swish and a soft thump
        sweptNoise(b, 0, 0.22, 2500, 1500, 400, 1.4f, 1.f, 51, 0.1f);
        kick(b, 0.03, 0.5f, false);
        break;
    case 1: // fire: a burst that crackles out
        sweptNoise(b, 0, 0.4, 1200, 500, 150, 0.6f, 1.f, 61, 0.03f);
        kick(b, 0, 0.6f, false);
        crackles(b, 0.02, 0.4, 18, 0.9f, 62);
        break;
    case 2: // lightning: a crack and a short buzz
        sweptNoise(b, 0, 0.12, 6000, 4000, 2000, 1.f, 1.f, 71, 0.02f);
        glide(b, 0, 0.25, 220, 110, 0.5f, 0.08f, true);
        crackles(b, 0.0, 0.2, 12, 0.8f, 72);
        break;
    default: // water: a splash with a drop
        sweptNoise(b, 0, 0.35, 2500, 1200, 500, 0.9f, 1.f, 81, 0.04f);
        glide(b, 0.03, 0.08, 700, 1500, 0.4f, 0.03f, false);
        kick(b, 0, 0.35f, false);
        break;
    }
    normalise(b, 0.8f);
    fadeTail(b, 0.04);
    return b;
}

Buffer makeVictory() {
    Buffer b = make(kVictorySeconds);
    const float notes[] = {72, 76, 79, 84}; // C E G C
    for (int k = 0; k < 4; ++k) {
        pluck(b, 0.12 * k, notes[k], 0.25f, 0.5f, false);
        lead(b, 0.12 * k, notes[k], 0.1, 0.18f, false);
    }
    pad(b, 0.5, {60, 64, 67, 72}, 1.0, 0.9f, false);
    pluck(b, 0.5, 88, 0.5f, 0.35f, false);
    pluck(b, 0.5, 84, 0.5f, 0.35f, false);
    lead(b, 0.5, 84, 0.8, 0.22f, false);
    normalise(b, 0.8f);
    fadeTail(b, 0.1);
    return b;
}

Buffer makeDefeat() {
    Buffer b = make(kDefeatSeconds);
    const float notes[] = {67, 66, 65}; // G F# F, then a low E
    for (int k = 0; k < 3; ++k)
        lead(b, 0.3 * k, notes[k], 0.24, 0.25f, false);
    lead(b, 0.9, 64, 0.9, 0.25f, false);
    pad(b, 0.9, {52, 55, 59}, 0.9, 0.8f, false);
    bass(b, 0.9, 40, 0.9, 0.4f, false);
    normalise(b, 0.7f);
    fadeTail(b, 0.15);
    return b;
}

} // namespace content::sound
