// The music loops, made in parts (every parts-th bar) that are summed afterwards. Each is a whole number
// of bars at a tempo whose beat is a whole number of samples, and every note is added circularly, so the end
// flows into the start.
#include "content/sound/sound_recipes.h"

namespace content::sound {

namespace {

struct Chord {
    float root;               // bass note (MIDI)
    std::vector<float> tones; // pad and arpeggio notes
};

} // namespace

// Calm and bright: C - Am - F - G at 100 beats a minute, four bars (9.6 s).
Buffer makeMenuMusic(int part, int parts) {
    const double beat = kMenuBeat;
    const std::vector<Chord> bars = {
        {48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {59, 62, 67}}};
    Buffer b(size_t(secondsToSamples(kMenuMusicSeconds)), 0.f);
    for (size_t bar = size_t(part); bar < bars.size(); bar += size_t(parts)) {
        double t0 = beat * 4 * double(bar);
        const Chord& c = bars[bar];
        pad(b, t0, c.tones, beat * 4 - 0.2, 0.5f, true);
        bass(b, t0, c.root, beat * 1.4, 0.32f, true);
        bass(b, t0 + beat * 2, c.root, beat * 0.9, 0.26f, true);
        bass(b, t0 + beat * 3, c.root + 7, beat * 0.9, 0.22f, true);
        // arpeggio in eighths, up and back down, an octave above the pad
        const int pattern[] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int k = 0; k < 8; ++k) {
            int idx = pattern[k];
            float note = idx < 3 ? c.tones[size_t(idx)] + 12 : c.tones[0] + 24;
            pluck(b, t0 + beat * 0.5 * k, note, 0.18f, k % 2 == 0 ? 0.16f : 0.12f, true);
        }
        for (int k = 0; k < 4; ++k) {
            if (k % 2 == 0) kick(b, t0 + beat * k, 0.35f, true);
            hat(b, t0 + beat * k + beat * 0.5, 0.07f, 0.03f, true, std::uint32_t(bar * 8 + size_t(k)));
        }
        hat(b, t0 + beat * 3.75, 0.04f, 0.02f, true, std::uint32_t(100 + bar));
    }
    return b;
}

// Driving: Am - F - C - G, then Am - F - G - E, at 126 beats a minute, eight bars (15.2 s).
Buffer makeBattleMusic(int part, int parts) {
    const double beat = kBattleBeat;
    const std::vector<Chord> bars = {{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {60, 64, 67}},
                                     {43, {59, 62, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}},
                                     {43, {59, 62, 67}}, {40, {56, 59, 64}}};
    Buffer b(size_t(secondsToSamples(kBattleMusicSeconds)), 0.f);
    // a short lead motif per bar (scale steps above the chord's first tone; -1 rests)
    const int motif[2][8] = {{0, -1, 2, 0, 4, -1, 2, -1}, {4, 2, 0, -1, 2, -1, 0, -1}};
    for (size_t bar = size_t(part); bar < bars.size(); bar += size_t(parts)) {
        double t0 = beat * 4 * double(bar);
        const Chord& c = bars[bar];
        pad(b, t0, c.tones, beat * 4 - 0.15, 0.35f, true);
        for (int k = 0; k < 8; ++k) // eighth-note bass with an octave jump
            bass(b, t0 + beat * 0.5 * k, c.root + (k % 4 == 3 ? 12.f : 0.f), beat * 0.4, 0.3f, true);
        for (int k = 0; k < 4; ++k) {
            kick(b, t0 + beat * k, 0.5f, true);
            if (k % 2 == 1) snare(b, t0 + beat * k, 0.3f, true, std::uint32_t(bar * 4 + size_t(k)));
            hat(b, t0 + beat * k + beat * 0.5, 0.08f, 0.025f, true, std::uint32_t(200 + bar * 4 + size_t(k)));
            hat(b, t0 + beat * k, 0.04f, 0.015f, true, std::uint32_t(400 + bar * 4 + size_t(k)));
        }
        if (bar % 2 == 1 || bar >= 4) {
            const int* m = motif[bar % 2];
            const float steps[] = {0, 2, 3, 5, 7};
            for (int k = 0; k < 8; ++k) {
                if (m[k] < 0) continue;
                float note = c.tones[0] + 12 + steps[m[k]];
                lead(b, t0 + beat * 0.5 * k, note, beat * 0.4, 0.1f, true);
            }
        }
        for (int k = 0; k < 4; ++k)
            pluck(b, t0 + beat * (k + 0.5), c.tones[size_t(k % 3)] + 12, 0.1f, 0.08f, true);
    }
    return b;
}

// Victory: bright and unhurried, C - F - Am - G at 100 beats a minute, four bars (9.6 s); a bell-like
// melody over a soft pad and light drums, so the money and the next level sink in.
Buffer makeVictoryMusic(int part, int parts) {
    const double beat = kVictoryBeat;
    const std::vector<Chord> bars = {
        {48, {60, 64, 67}}, {41, {60, 65, 69}}, {45, {60, 64, 69}}, {43, {59, 62, 67}}};
    // melody per bar in quarters (MIDI; 0 rests)
    const float melody[4][4] = {{76, 79, 84, 79}, {77, 81, 84, 81}, {76, 81, 84, 88}, {86, 83, 79, 0}};
    Buffer b(size_t(secondsToSamples(kVictoryMusicSeconds)), 0.f);
    for (size_t bar = size_t(part); bar < bars.size(); bar += size_t(parts)) {
        const double t0 = beat * 4 * double(bar);
        const Chord& c = bars[bar];
        pad(b, t0, c.tones, beat * 4 - 0.2, 0.42f, true);
        bass(b, t0, c.root, beat * 1.8, 0.3f, true);
        bass(b, t0 + beat * 2, c.root + 7, beat * 1.8, 0.22f, true);
        for (int k = 0; k < 4; ++k) {
            if (melody[bar][k] > 0) pluck(b, t0 + beat * k, melody[bar][k], 0.5f, 0.2f, true);
            pluck(b, t0 + beat * (k + 0.5), c.tones[size_t(k % 3)] + 12, 0.16f, 0.08f, true);
            if (k % 2 == 0) kick(b, t0 + beat * k, 0.25f, true);
            hat(b, t0 + beat * k + beat * 0.5, 0.05f, 0.025f, true, std::uint32_t(600 + bar * 4 + size_t(k)));
        }
    }
    return b;
}

// Defeat: quiet and kind rather than gloomy, Am - F - Dm - E at 75 beats a minute, four bars (12.8 s);
// a slow falling line over a pad, with only a soft pulse, inviting another try.
Buffer makeDefeatMusic(int part, int parts) {
    const double beat = kDefeatBeat;
    const std::vector<Chord> bars = {
        {45, {57, 60, 64}}, {41, {57, 60, 65}}, {38, {57, 62, 65}}, {40, {56, 59, 64}}};
    const float line[4][2] = {{76, 72}, {77, 72}, {74, 69}, {71, 68}};
    Buffer b(size_t(secondsToSamples(kDefeatMusicSeconds)), 0.f);
    for (size_t bar = size_t(part); bar < bars.size(); bar += size_t(parts)) {
        const double t0 = beat * 4 * double(bar);
        const Chord& c = bars[bar];
        pad(b, t0, c.tones, beat * 4 - 0.25, 0.45f, true);
        bass(b, t0, c.root, beat * 3, 0.28f, true);
        for (int k = 0; k < 2; ++k)
            lead(b, t0 + beat * 2 * k, line[bar][k], beat * 1.6, 0.07f, true);
        const int down[] = {2, 1, 0, 1};
        for (int k = 0; k < 4; ++k)
            pluck(b, t0 + beat * k, c.tones[size_t(down[k])] + 12, 0.3f, 0.09f, true);
        kick(b, t0, 0.18f, true);
    }
    return b;
}

} // namespace content::sound
