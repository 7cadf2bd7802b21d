// Clips made ahead on the warm-up thread while the back end is heard: each once, whether a
// play or the worker gets to it first, none for the silent back end, and a cancel that does
// not wait for clips nobody will hear.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace {

using engine::AudioClip;
using engine::AudioClipData;
using engine::ClipSynthesis;

class HeardBackend : public engine::SilentAudioBackend {
public:
    bool needsSamples() const override { return true; }
    engine::VoiceId play(const engine::VoiceParams& p) override {
        if (!p.clip || !p.clip->made()) ++unmadePlays;
        return SilentAudioBackend::play(p);
    }
    int unmadePlays = 0;
};

// Holds a recipe until the test releases it (or the warm-up is cancelled), and tells the test
// that the recipe has begun.
struct Gate {
    std::mutex mutex;
    std::condition_variable_any changed;
    bool entered = false, open = false;

    void enterAndHold(const std::stop_token& stop) {
        std::unique_lock lock(mutex);
        entered = true;
        changed.notify_all();
        changed.wait(lock, stop, [&] { return open; });
    }
    void waitEntered() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return entered; });
    }
    // Until a play waits for the clip (the worker is hurried) or the warm-up is cancelled.
    void enterAndHoldUntilHurried(const ClipSynthesis& how) {
        {
            std::lock_guard lock(mutex);
            entered = true;
        }
        changed.notify_all();
        while (!how.hurried() && !how.stopRequested())
            std::this_thread::yield();
    }
    void release() {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        changed.notify_all();
    }
};

// Declared before the engines, so the recipes' state outlives every worker.
struct Recipes {
    std::map<std::string, std::atomic<int>> made;

    AudioClip add(engine::Engine& e, const std::string& name, int order, float value, Gate* gate = nullptr,
                  bool untilHurried = false) {
        AudioClipData d;
        d.name = name;
        d.sampleRate = 100;
        d.frames = 10;
        d.warmUpOrder = order;
        auto& count = made[name];
        d.synthesise = [&count, value, gate, untilHurried](const ClipSynthesis& how) {
            if (gate && untilHurried)
                gate->enterAndHoldUntilHurried(how);
            else if (gate)
                gate->enterAndHold(how.stop);
            if (how.stopRequested()) return std::vector<float>{};
            ++count;
            return std::vector<float>(10, value);
        };
        return e.clips().add(std::move(d));
    }
};

engine::AudioSource& speaker(engine::Engine& e) {
    return *e.createObject("Speaker")->addComponent<engine::AudioSource>();
}

TEST(ClipWarmUp, TheSilentBackEndStartsNone) {
    Recipes recipes;
    engine::Engine e;
    AudioClip clip = recipes.add(e, "clip", 0, 0.5f);
    auto& mixer = engine::AudioMixer::of(e);
    for (int i = 0; i < 3; ++i)
        e.frame(0.1f);
    speaker(e).playOneShot(clip);
    EXPECT_EQ(mixer.warmUp(), nullptr);
    EXPECT_EQ(recipes.made["clip"], 0);
    EXPECT_FALSE(e.clips().get(clip)->made());
}

TEST(ClipWarmUp, EveryClipIsMadeOnceWhetherAPlayOrTheWorkerGetsToItFirst) {
    Recipes recipes;
    Gate gate;
    engine::Engine e;
    // The worker takes "held" first and is held there until a play waits for it; "early" is
    // played meanwhile.
    AudioClip held = recipes.add(e, "held", 0, 0.1f, &gate, true);
    AudioClip late = recipes.add(e, "late", 2, 0.3f);
    AudioClip early = recipes.add(e, "early", 1, 0.2f);
    auto& mixer = engine::AudioMixer::of(e);
    auto heard = std::make_shared<HeardBackend>();
    mixer.setBackend(heard);
    e.frame(0.016f);
    ASSERT_NE(mixer.warmUp(), nullptr);
    EXPECT_EQ(mixer.warmUp()->clipCount(), 3u);
    gate.waitEntered();

    auto& source = speaker(e);
    source.playOneShot(early); // not reached by the worker yet: made here, at once
    EXPECT_EQ(recipes.made["early"], 1);
    source.playOneShot(held); // waits for the worker's own result, hurrying it
    mixer.warmUp()->waitUntilIdle();
    e.frame(0.016f); // hands "late" over
    EXPECT_EQ(mixer.warmUp(), nullptr);
    source.playOneShot(late);

    for (auto [clip, value] : {std::pair{held, 0.1f}, {early, 0.2f}, {late, 0.3f}}) {
        const AudioClipData* d = e.clips().get(clip);
        SCOPED_TRACE(d->name);
        EXPECT_EQ(recipes.made[d->name], 1);
        ASSERT_TRUE(d->made());
        ASSERT_EQ(d->samples.size(), 10u);
        EXPECT_NEAR(d->samples[9], value, 1e-4f);
    }
    EXPECT_EQ(heard->unmadePlays, 0);
}

// Cancelling (explicitly, or by the engine going away at exit) stops the worker inside the
// clip it is on, which would otherwise never end, and leaves the rest unmade; a clip left
// unmade is still made on its first play.
TEST(ClipWarmUp, CancellingReturnsPromptlyAndLeavesClipsUnmade) {
    for (bool atExit : {false, true}) {
        SCOPED_TRACE(atExit ? "engine destroyed" : "cancel()");
        Recipes recipes;
        Gate gate; // never released
        std::optional<engine::Engine> e(std::in_place);
        AudioClip endless = recipes.add(*e, "endless", 0, 0.1f, &gate);
        AudioClip after = recipes.add(*e, "after", 1, 0.2f);
        auto& mixer = engine::AudioMixer::of(*e);
        mixer.setBackend(std::make_shared<HeardBackend>());
        e->frame(0.016f);
        ASSERT_NE(mixer.warmUp(), nullptr);
        gate.waitEntered();
        if (atExit) {
            e.reset();
            EXPECT_EQ(recipes.made["endless"] + recipes.made["after"], 0);
            continue;
        }
        mixer.warmUp()->cancel();
        e->frame(0.016f);
        EXPECT_EQ(recipes.made["endless"] + recipes.made["after"], 0);
        EXPECT_FALSE(e->clips().get(endless)->made());
        EXPECT_FALSE(e->clips().get(after)->made());
        speaker(*e).playOneShot(after);
        EXPECT_EQ(recipes.made["after"], 1);
        EXPECT_TRUE(e->clips().get(after)->made());
    }
}

// A back end that stops being heard (its device closed) stops the warm-up.
TEST(ClipWarmUp, ABackEndNoLongerHeardCancelsIt) {
    Recipes recipes;
    Gate gate;
    engine::Engine e;
    AudioClip endless = recipes.add(e, "endless", 0, 0.1f, &gate);
    auto& mixer = engine::AudioMixer::of(e);
    mixer.setBackend(std::make_shared<HeardBackend>());
    e.frame(0.016f);
    gate.waitEntered();
    mixer.setBackend(std::make_shared<engine::SilentAudioBackend>());
    e.frame(0.016f);
    EXPECT_EQ(mixer.warmUp(), nullptr);
    EXPECT_FALSE(e.clips().get(endless)->made());
}

} // namespace
