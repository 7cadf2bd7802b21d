/*
 * Checks the generated sound kit: which clips it registers, how their samples sound at the edges
 * and in level, and when they are made. The fixture makes the whole kit once into a shared
 * registry, and its tests read the clips from there as the reference. Two tests make the kit
 * again, directly and through the warm-up, and compare it with that reference sample by sample.
 * The last test uses an empty registry of its own, because it needs clips that have not been made
 * yet.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "content/art/art_kit.h"
#include "content/sound/sound_kit.h"
#include "engine/audio/clip_warm_up.h"
#include "engine/core/log.h"

namespace {

// The whole kit made once for the tests of this file (it is the slow part).
class SoundKit : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        registry_ = new engine::AudioClipRegistry;
        content::registerSoundKit(*registry_);
        // Capturing begins after registration, so the lines kept are those logged while the clips
        // are made. They are copied out before the capture ends with this function.
        engine::log::Capture log(engine::log::Level::Warning);
        for (auto& name : content::soundKitNames())
            registry_->prepared(registry_->find(name));
        // A recipe whose samples differ from the length it announced is fitted with a warning.
        makeWarnings_ = log.lines();
    }
    static void TearDownTestSuite() {
        delete registry_;
        registry_ = nullptr;
    }
    // The registry owns the data, so the pointer is good until TearDownTestSuite deletes it.
    static const engine::AudioClipData* clip(const std::string& name) {
        return registry_->get(registry_->find(name));
    }
    // A plain pointer, so that the registry is made and deleted in the suite's hooks and not when
    // the program starts and ends.
    static inline engine::AudioClipRegistry* registry_ = nullptr;
    static inline std::vector<std::string> makeWarnings_;
};

TEST_F(SoundKit, RegistersEverySoundTheGamePlays) {
    std::vector<std::string> required = {"sfx/click",    "sfx/reel_spin", "sfx/reel_stop",
                                         "sfx/victory",  "sfx/defeat",    "music/menu",
                                         "music/battle", "music/victory", "music/defeat"};
    // Each element needs a sound for its cast and one for its hit.
    for (auto* e : content::kElementNames) {
        required.push_back(std::string("sfx/cast/") + e);
        required.push_back(std::string("sfx/hit/") + e);
    }
    for (auto& name : required) {
        SCOPED_TRACE(name);
        auto* c = clip(name);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->sampleRate, 44100);
        EXPECT_EQ(c->channels, 1);
        EXPECT_GT(c->length(), 0.03f);
    }
    auto names = content::soundKitNames();
    // Equal counts show that registration neither dropped nor added a clip; the set on the next
    // line shows that no name is listed twice.
    EXPECT_EQ(registry_->names().size(), names.size());
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

TEST_F(SoundKit, ClipsAreAudibleAndNeverClip) {
    for (auto& name : content::soundKitNames()) {
        SCOPED_TRACE(name);
        auto* c = clip(name);
        double sum = 0;
        float peak = 0;
        for (float s : c->samples) {
            // Needed before the peak is taken: std::max keeps the old peak when compared with a
            // NaN, so a broken sample would otherwise slip past the peak check.
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::fabs(s));
            sum += double(s) * s;
        }
        EXPECT_LE(peak, 0.95f);
        // The root mean square, a measure of the overall level. The peak alone would let a clip
        // pass that is silent but for one spike.
        EXPECT_GT(std::sqrt(sum / double(c->samples.size())), 0.02);
    }
}

// A one-shot must fade out rather than stop mid-wave; a loop must join its start so smoothly
// that the seam is no bigger a step than the signal makes anywhere else.
TEST_F(SoundKit, OneShotsFadeOutAndLoopsJoinWithoutAClick) {
    auto loops = content::soundKitLoopNames();
    std::set<std::string> loopSet(loops.begin(), loops.end());
    // Names the clips that must loop, because one missing from the list would be judged below as a
    // one-shot.
    EXPECT_TRUE(loopSet.count("sfx/reel_spin"));
    EXPECT_TRUE(loopSet.count("music/menu"));
    EXPECT_TRUE(loopSet.count("music/battle"));
    EXPECT_TRUE(loopSet.count("music/victory"));
    EXPECT_TRUE(loopSet.count("music/defeat"));
    for (auto& name : content::soundKitNames()) {
        SCOPED_TRACE(name);
        const auto& s = clip(name)->samples;
        if (!loopSet.count(name)) {
            EXPECT_LT(std::fabs(s.back()), 1e-3f);
            EXPECT_LT(std::fabs(s.front()), 0.05f);
            continue;
        }
        // The average change from one sample to the next, which is how big a step is normal for
        // this clip. An average of 0.004 allows a seam of 0.016; at 0.001 the fixed 0.01 applies,
        // so that quiet or slow clips are not held to a tiny limit.
        double meanStep = 0;
        for (size_t i = 1; i < s.size(); ++i)
            meanStep += std::fabs(s[i] - s[i - 1]);
        meanStep /= double(s.size() - 1);
        EXPECT_LT(std::fabs(s.back() - s.front()), std::max(0.01, 4 * meanStep));
    }
}

TEST_F(SoundKit, MusicLoopsLastEightToSixteenSeconds) {
    for (auto* name : {"music/menu", "music/battle", "music/victory", "music/defeat"}) {
        SCOPED_TRACE(name);
        float len = clip(name)->length();
        EXPECT_GE(len, 8.f);
        EXPECT_LE(len, 16.f);
    }
}

TEST_F(SoundKit, MakingAgainGivesTheSameSamplesAndTheLengthsAnnounced) {
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(makeWarnings_.empty()) << makeWarnings_.front();
    auto again = content::makeSoundKit();
    ASSERT_EQ(again.size(), content::soundKitNames().size());
    for (auto& b : again) {
        SCOPED_TRACE(b.name);
        const auto& a = clip(b.name)->samples;
        // The sizes are compared separately so that a failure shows both lengths; the check after
        // it says just that some sample differs.
        EXPECT_EQ(a.size(), b.samples.size());
        EXPECT_TRUE(a == b.samples);
    }
}

// Made on the warm-up thread (pieces one after another instead of in parallel), every clip
// comes out once and sample for sample as when a play makes it.
TEST_F(SoundKit, TheWarmUpMakesEachClipOnceWithTheSameSamples) {
    engine::AudioClipRegistry warmed;
    content::registerSoundKit(warmed);
    const auto names = content::soundKitNames();
    // The counter runs on through the whole program and already includes the fixture's clips, so
    // the tests look at its growth.
    const auto before = content::soundKitClipsMade();
    engine::ClipWarmUp warmUp(warmed);
    // The clips made on the other thread reach the registry through publish, so the wait must come
    // first for all of them to be handed over in one call.
    warmUp.waitUntilIdle();
    EXPECT_EQ(warmUp.publish(warmed), names.size());
    EXPECT_TRUE(warmUp.finished());
    // As many made as there are names, with each one found made below, means that no clip was made
    // twice.
    EXPECT_EQ(content::soundKitClipsMade() - before, names.size());
    for (auto& name : names) {
        SCOPED_TRACE(name);
        const auto* d = warmed.get(warmed.find(name));
        ASSERT_TRUE(d->made());
        const auto& want = clip(name)->samples;
        EXPECT_EQ(d->samples.size(), want.size());
        EXPECT_TRUE(d->samples == want);
    }
}

// Registering is free: no clip is made until something asks for its samples, and then once.
TEST(SoundKitRecipes, RegisteringMakesNothingAndAClipAskedForIsMadeOnce) {
    engine::AudioClipRegistry registry;
    // Taken before registration, so that a recipe run by registering would show in the count.
    const auto before = content::soundKitClipsMade();
    EXPECT_EQ(content::registerSoundKit(registry), content::soundKitNames().size());
    EXPECT_EQ(content::soundKitClipsMade(), before);
    registry.forEach([](engine::AudioClip, const engine::AudioClipData& d) {
        EXPECT_FALSE(d.made()) << d.name;
        EXPECT_TRUE(d.samples.empty()) << d.name;
        EXPECT_GT(d.length(), 0.03f) << d.name; // known before the samples are
    });
    const engine::AudioClip click = registry.find("sfx/click");
    // Read before the samples exist, to be compared with the length of the finished clip.
    const float announced = registry.get(click)->length();
    EXPECT_FALSE(registry.prepared(click)->samples.empty());
    // The second request must find the samples already there, so the count rises by 1 and not by
    // 2.
    registry.prepared(click);
    EXPECT_EQ(content::soundKitClipsMade(), before + 1);
    EXPECT_FLOAT_EQ(registry.get(click)->length(), announced);
    // Making one clip must leave the others alone, above all the long music.
    EXPECT_FALSE(registry.get(registry.find("music/battle"))->made());
}

} // namespace
