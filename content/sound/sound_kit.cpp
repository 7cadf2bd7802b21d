#include "content/sound/sound_kit.h"

#include <atomic>
#include <functional>

#include "content/art/art_kit.h"
#include "content/sound/sound_recipes.h"
#include "content/util/parallel.h"

namespace content {

namespace {

struct ClipRecipe {
    std::string name;
    bool loop;
    double seconds;
    std::function<sound::Buffer(int part)> make;
    int parts = 1;  // pieces summed into the clip (long clips are made on several threads)
    float peak = 0; // normalise the sum to this peak; 0 when each piece is final
    // Warmed up in the background in this order: the first scene's music (wanted at once),
    // the other music (the long ones), the interface's sounds, then the rest.
    int warmUpOrder = 3;
};

template <class F> std::function<sound::Buffer(int)> whole(F f) {
    return [f](int) { return f(); };
}

const std::vector<ClipRecipe>& recipes() {
    static const std::vector<ClipRecipe> all = [] {
        std::vector<ClipRecipe> r = {
            {"sfx/click", false, sound::kClickSeconds, whole(sound::makeClick), 1, 0, 2},
            {"sfx/reel_spin", true, sound::kReelSpinSeconds, whole(sound::makeReelSpin), 1, 0, 2},
            {"sfx/reel_stop", false, sound::kReelStopSeconds, whole(sound::makeReelStop), 1, 0, 2},
        };
        for (int e = 0; e < 4; ++e) {
            r.push_back({std::string("sfx/cast/") + kElementNames[e], false, sound::kCastSeconds[e],
                         [e](int) { return sound::makeCast(e); }});
            r.push_back({std::string("sfx/hit/") + kElementNames[e], false, sound::kHitSeconds[e],
                         [e](int) { return sound::makeHit(e); }});
        }
        r.push_back({"sfx/victory", false, sound::kVictorySeconds, whole(sound::makeVictory)});
        r.push_back({"sfx/defeat", false, sound::kDefeatSeconds, whole(sound::makeDefeat)});
        r.push_back({"music/menu", true, sound::kMenuMusicSeconds,
                     [](int p) { return sound::makeMenuMusic(p, 4); }, 4, sound::kMusicPeak, 0});
        r.push_back({"music/battle", true, sound::kBattleMusicSeconds,
                     [](int p) { return sound::makeBattleMusic(p, 4); }, 4, sound::kMusicPeak, 1});
        // Wanted only at a battle's end: made with the rest, after the interface's sounds.
        r.push_back({"music/victory", true, sound::kVictoryMusicSeconds,
                     [](int p) { return sound::makeVictoryMusic(p, 4); }, 4, sound::kMusicPeak, 3});
        r.push_back({"music/defeat", true, sound::kDefeatMusicSeconds,
                     [](int p) { return sound::makeDefeatMusic(p, 4); }, 4, sound::kMusicPeak, 3});
        return r;
    }();
    return all;
}

std::atomic<std::uint64_t> g_clipsMade{0};

// The clip's pieces are independent: made on a few threads when someone waits for the clip
// (one after another in the background, until someone does), then summed in a fixed order,
// so the result never depends on the threads. A cancelled synthesis stops between pieces.
std::vector<float> synthesise(const ClipRecipe& r, const engine::ClipSynthesis& how) {
    std::vector<sound::Buffer> pieces(size_t(r.parts));
    auto makePiece = [&](size_t p) {
        if (!how.stopRequested()) pieces[p] = r.make(int(p));
    };
    size_t alone = 0;   // pieces made one after another
    if (how.background) // until a play waits for it: then the rest all at once
        for (; alone < pieces.size() && !how.hurried(); ++alone)
            makePiece(alone);
    if (alone < pieces.size()) runInParallel(pieces.size() - alone, [&](size_t k) { makePiece(alone + k); });
    if (how.stopRequested()) return {};
    sound::Buffer made = std::move(pieces[0]);
    for (size_t p = 1; p < pieces.size(); ++p)
        for (size_t s = 0; s < made.size() && s < pieces[p].size(); ++s)
            made[s] += pieces[p][s];
    if (r.peak > 0) sound::normalise(made, r.peak);
    g_clipsMade.fetch_add(1, std::memory_order_relaxed);
    return made;
}

engine::AudioClipData recipeClip(const ClipRecipe& r) {
    engine::AudioClipData d;
    d.name = r.name;
    d.sampleRate = kSoundSampleRate;
    d.channels = 1;
    d.frames = size_t(sound::secondsToSamples(r.seconds));
    d.synthesise = [&r](const engine::ClipSynthesis& how) { return synthesise(r, how); };
    d.warmUpOrder = r.warmUpOrder;
    d.wantedAtOnce = r.warmUpOrder == 0;
    return d;
}

} // namespace

std::vector<std::string> soundKitNames() {
    std::vector<std::string> out;
    for (auto& r : recipes())
        out.push_back(r.name);
    return out;
}

std::vector<std::string> soundKitLoopNames() {
    std::vector<std::string> out;
    for (auto& r : recipes())
        if (r.loop) out.push_back(r.name);
    return out;
}

size_t registerSoundKit(engine::AudioClipRegistry& registry) {
    for (auto& r : recipes())
        registry.add(recipeClip(r));
    return recipes().size();
}

std::vector<engine::AudioClipData> makeSoundKit() {
    const auto& all = recipes();
    std::vector<engine::AudioClipData> clips;
    clips.reserve(all.size());
    for (auto& r : all)
        clips.push_back(recipeClip(r));
    for (auto& c : clips) // each clip's own pieces are made in parallel
        c.prepare();
    return clips;
}

std::uint64_t soundKitClipsMade() {
    return g_clipsMade.load(std::memory_order_relaxed);
}

} // namespace content
