#include "content/sound/sound_kit.h"

#include "content/util/parallel.h"

#include <chrono>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "content/art/art_kit.h"
#include "content/sound/sound_recipes.h"

namespace content {

namespace {

struct ClipRecipe {
    std::string name;
    bool loop;
    std::function<sound::Buffer(int part)> make;
    int parts = 1;  // pieces summed into the clip (long clips are made in parallel)
    float peak = 0; // normalise the sum to this peak; 0 when each piece is final
};

template <class F> std::function<sound::Buffer(int)> whole(F f) {
    return [f](int) { return f(); };
}

const std::vector<ClipRecipe>& recipes() {
    static const std::vector<ClipRecipe> all = [] {
        std::vector<ClipRecipe> r = {
            {"sfx/click", false, whole(sound::makeClick)},
            {"sfx/reel_spin", true, whole(sound::makeReelSpin)},
            {"sfx/reel_stop", false, whole(sound::makeReelStop)},
        };
        for (int e = 0; e < 4; ++e) {
            r.push_back({std::string("sfx/cast/") + kElementNames[e], false,
                         [e](int) { return sound::makeCast(e); }});
            r.push_back(
                {std::string("sfx/hit/") + kElementNames[e], false, [e](int) { return sound::makeHit(e); }});
        }
        r.push_back({"sfx/victory", false, whole(sound::makeVictory)});
        r.push_back({"sfx/defeat", false, whole(sound::makeDefeat)});
        r.push_back(
            {"music/menu", true, [](int p) { return sound::makeMenuMusic(p, 2); }, 2, sound::kMusicPeak});
        r.push_back(
            {"music/battle", true, [](int p) { return sound::makeBattleMusic(p, 4); }, 4, sound::kMusicPeak});
        return r;
    }();
    return all;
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

std::vector<engine::AudioClipData> makeSoundKit() {
    const auto& all = recipes();
    // Every clip (and every piece of a long one) is independent: make them on a few threads,
    // then sum the pieces and register the clips in a fixed order, so the result never depends
    // on the threads.
    struct Job {
        size_t clip;
        int part;
    };
    std::vector<Job> jobs;
    for (size_t i = all.size(); i-- > 0;) // the long music pieces are listed last: start with them
        for (int p = 0; p < all[i].parts; ++p)
            jobs.push_back({i, p});
    std::vector<sound::Buffer> pieces(jobs.size());
    runInParallel(jobs.size(), [&](size_t k) { pieces[k] = all[jobs[k].clip].make(jobs[k].part); });
    std::vector<sound::Buffer> made(all.size());
    for (size_t k = 0; k < jobs.size(); ++k) {
        auto& into = made[jobs[k].clip];
        if (into.empty()) {
            into = std::move(pieces[k]);
            continue;
        }
        for (size_t s = 0; s < into.size() && s < pieces[k].size(); ++s)
            into[s] += pieces[k][s];
    }
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].peak > 0) sound::normalise(made[i], all[i].peak);
    std::vector<engine::AudioClipData> clips;
    for (size_t i = 0; i < all.size(); ++i) {
        engine::AudioClipData d;
        d.name = all[i].name;
        d.sampleRate = kSoundSampleRate;
        d.channels = 1;
        d.samples = std::move(made[i]);
        clips.push_back(std::move(d));
    }
    return clips;
}

size_t addSoundKit(std::vector<engine::AudioClipData> clips, engine::AudioClipRegistry& registry) {
    size_t samples = 0;
    for (auto& d : clips) {
        samples += d.samples.size();
        registry.add(std::move(d));
    }
    return samples;
}

size_t registerSoundKit(engine::AudioClipRegistry& registry) {
    return addSoundKit(makeSoundKit(), registry);
}

SoundKitLoader::SoundKitLoader() : pending_(std::async(std::launch::async, makeSoundKit)) {}

SoundKitLoader::~SoundKitLoader() {
    if (pending_.valid()) pending_.wait();
}

bool SoundKitLoader::poll(engine::AudioClipRegistry& registry) {
    if (!pending_.valid()) return true;
    if (pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    addSoundKit(pending_.get(), registry);
    return true;
}

void SoundKitLoader::finish(engine::AudioClipRegistry& registry) {
    if (pending_.valid()) addSoundKit(pending_.get(), registry);
}

} // namespace content
