/*
 * Synthesises the instruments that the sound recipes layer into one buffer. Each instrument turns
 * its times from seconds into samples and hands addVoice a function that gives the voice's value
 * at sample i. Oscillators mostly work from the time since the note began, but filters, noise and
 * decays keep state that moves on with each call, so a voice's samples must be computed once each
 * and in order. That state is local to the call, so separate buffers can be filled on different
 * threads.
 */
#include "content/sound/synth.h"

#include <algorithm>
#include <array>

namespace content::sound {

namespace {

constexpr int kTable = 4096;

// One entry more than kTable, so interpolation from the last step has a right-hand neighbour. The
// static is built once, on first use, even when several threads ask together.
const std::array<float, kTable + 1>& sineTable() {
    static const std::array<float, kTable + 1> table = [] {
        std::array<float, kTable + 1> t{};
        for (int i = 0; i <= kTable; ++i)
            t[size_t(i)] = float(std::sin(double(i) / kTable * 2.0 * std::numbers::pi));
        return t;
    }();
    return table;
}

} // namespace

// The phase is in cycles, not radians, and only its fraction counts: -0.25 becomes 0.75, which is
// table position 3072, the trough of the wave.
float sine(float cycles) {
    const auto& t = sineTable();
    float p = (cycles - std::floor(cycles)) * float(kTable);
    // A tiny negative phase can round up to a full cycle, giving p = 4096. The clamp then uses
    // entry 4095 with f = 1, which reads the last entry and not one past it.
    int i = std::min(int(p), kTable - 1);
    float f = p - float(i);
    return t[size_t(i)] + (t[size_t(i) + 1] - t[size_t(i)]) * f;
}

void normalise(Buffer& buf, float peak) {
    float m = 0;
    for (float s : buf)
        m = std::max(m, std::fabs(s));
    // A silent or empty buffer is left alone, since dividing by its peak would give a huge or
    // infinite gain.
    if (m < 1e-6f) return;
    float k = peak / m;
    for (float& s : buf)
        s *= k;
}

void pluck(Buffer& buf, double at, float note, float decay, float volume, bool wrap) {
    float hz = midiHz(note);
    long len = secondsToSamples(decay * 6.0);
    Decay body(decay), octave(decay * 0.4f);
    const float attack = 0.004f;
    addVoice(buf, secondsToSamples(at), len, wrap, [&](long i) {
        float t = float(i) / float(kRate);
        // The note lasts six decays, and the last one also fades in a straight line, so it ends at
        // zero whatever the decay still holds. With decay 0.25 the fade runs from 1.25 s to 1.5 s.
        float env = body.next() * (t < attack ? t / attack : 1.f) *
                    (t > decay * 5.f ? (decay * 6.f - t) / decay : 1.f);
        float ph = hz * t;
        return volume * env * (sine(ph) + 0.35f * sine(2 * ph) * octave.next() + 0.1f * sine(3 * ph));
    });
}

void pad(Buffer& buf, double at, const std::vector<float>& notes, double length, float volume, bool wrap) {
    const float release = 0.6f;
    // The release comes on top of the length, so a 2.2 s pad takes 2.8 s and can overlap the next
    // chord.
    long len = secondsToSamples(length + release);
    for (size_t k = 0; k < notes.size(); ++k) {
        float hz = midiHz(notes[k]);
        OnePole lp;
        // Sharing the volume among the notes keeps a four-note chord from being louder than a
        // three-note one.
        float v = volume / float(notes.size());
        addVoice(buf, secondsToSamples(at), len, wrap, [&](long i) {
            float t = float(i) / float(kRate);
            float env = envGate(t, 0.25f, float(length), release);
            // The second triangle is 0.6% sharp, so the two drift in and out of step: about 1.3
            // times a second at 220 Hz.
            float s = triangle(hz * t) + triangle(hz * 1.006f * t + 0.3f) + 0.5f * sine(hz * 0.5f * t);
            return v * env * lp.lowpass(s, 1400.f) * 0.5f;
        });
    }
}

void bass(Buffer& buf, double at, float note, double length, float volume, bool wrap) {
    float hz = midiHz(note);
    long len = secondsToSamples(length + 0.08);
    Decay punch(0.12f);
    addVoice(buf, secondsToSamples(at), len, wrap, [&](long i) {
        float t = float(i) / float(kRate);
        float env = envGate(t, 0.006f, float(length), 0.07f) * (0.75f + 0.25f * punch.next());
        // Bending the triangle through tanh adds overtones, which keep the low note audible on
        // small speakers.
        float s = sine(hz * t) + 0.3f * std::tanh(2.f * triangle(hz * t));
        return volume * env * s;
    });
}

void lead(Buffer& buf, double at, float note, double length, float volume, bool wrap) {
    float hz = midiHz(note);
    long len = secondsToSamples(length + 0.12);
    OnePole lp;
    Decay punch(0.15f);
    addVoice(buf, secondsToSamples(at), len, wrap, [&](long i) {
        float t = float(i) / float(kRate);
        float env = envGate(t, 0.01f, float(length), 0.1f) * (0.7f + 0.3f * punch.next());
        float vib = 1.f + 0.004f * sine(5.5f * t) * std::min(1.f, t * 3.f);
        return volume * env * lp.lowpass(softSquare(hz * vib * t), 2600.f);
    });
}

void kick(Buffer& buf, double at, float volume, bool wrap) {
    long len = secondsToSamples(0.35);
    float phase = 0;
    Decay sweep(0.03f), body(0.11f);
    addVoice(buf, secondsToSamples(at), len, wrap, [&](long i) {
        float t = float(i) / float(kRate);
        float hz = 48.f + 110.f * sweep.next();
        // The pitch changes at every sample, so the phase is summed step by step; hz * t would
        // apply the current pitch to the whole time gone by.
        phase += hz / float(kRate);
        float env = body.next() * std::min(1.f, t / 0.002f) * (t > 0.3f ? (0.35f - t) / 0.05f : 1.f);
        return volume * env * sine(phase);
    });
}

void snare(Buffer& buf, double at, float volume, bool wrap, std::uint32_t seed) {
    long len = secondsToSamples(0.25);
    Noise noise(seed);
    Svf bp;
    Decay rattle(0.06f), thump(0.04f);
    addVoice(buf, secondsToSamples(at), len, wrap, [&](long i) {
        float t = float(i) / float(kRate);
        // Fades the last 50 ms to zero, so the cut at 0.25 s makes no click: at 0.225 s the factor
        // is 0.5.
        float tail = t > 0.2f ? (0.25f - t) / 0.05f : 1.f;
        float attack = std::min(1.f, t / 0.002f);
        float n = bp.bandpass(noise.next(), 3200.f, 0.9f) * rattle.next() * attack;
        float tone = sine(190.f * t) * thump.next() * attack;
        return volume * tail * (0.9f * n + 0.5f * tone);
    });
}

void hat(Buffer& buf, double at, float volume, float decay, bool wrap, std::uint32_t seed) {
    long len = secondsToSamples(decay * 5.0);
    Noise noise(seed);
    OnePole lp;
    Decay fall(decay);
    addVoice(buf, secondsToSamples(at), len, wrap, [&](long i) {
        float t = float(i) / float(kRate);
        float x = noise.next();
        // Taking the low-passed part away from the noise leaves the high part, the hiss of the
        // hat.
        float high = x - lp.lowpass(x, 6000.f);
        float env =
            fall.next() * std::min(1.f, t / 0.001f) * (t > decay * 4.f ? (decay * 5.f - t) / decay : 1.f);
        return volume * env * high;
    });
}

} // namespace content::sound
