#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "content/art/art_kit.h"
#include "content/sound/sound_kit.h"

namespace {

class SoundKit : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        registry_ = new engine::AudioClipRegistry;
        content::registerSoundKit(*registry_);
    }
    static void TearDownTestSuite() {
        delete registry_;
        registry_ = nullptr;
    }
    static inline engine::AudioClipRegistry* registry_ = nullptr;
};

TEST_F(SoundKit, RegistersEverySoundTheGamePlays) {
    std::vector<std::string> required = {"sfx/click",  "sfx/reel_spin", "sfx/reel_stop", "sfx/victory",
                                         "sfx/defeat", "music/menu",    "music/battle"};
    for (auto* e : content::kElementNames) {
        required.push_back(std::string("sfx/cast/") + e);
        required.push_back(std::string("sfx/hit/") + e);
    }
    for (auto& name : required) {
        SCOPED_TRACE(name);
        auto clip = registry_->find(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_GT(clip->length(), 0.03f);
    }
    auto names = content::soundKitNames();
    EXPECT_EQ(registry_->names().size(), names.size());
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

TEST_F(SoundKit, ClipsAreAudibleAndNeverClip) {
    for (auto& name : content::soundKitNames()) {
        SCOPED_TRACE(name);
        auto clip = registry_->find(name);
        double sum = 0;
        float peak = 0;
        for (float s : clip->samples) {
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::fabs(s));
            sum += double(s) * s;
        }
        EXPECT_LE(peak, 0.95f);
        EXPECT_GT(std::sqrt(sum / double(clip->samples.size())), 0.02);
    }
}

// A one-shot must fade out rather than stop mid-wave; a loop must join its start so smoothly
// that the seam is no bigger a step than the signal makes anywhere else.
TEST_F(SoundKit, OneShotsFadeOutAndLoopsJoinWithoutAClick) {
    auto loops = content::soundKitLoopNames();
    std::set<std::string> loopSet(loops.begin(), loops.end());
    EXPECT_TRUE(loopSet.count("sfx/reel_spin"));
    EXPECT_TRUE(loopSet.count("music/menu"));
    EXPECT_TRUE(loopSet.count("music/battle"));
    for (auto& name : content::soundKitNames()) {
        SCOPED_TRACE(name);
        const auto& s = registry_->find(name)->samples;
        if (!loopSet.count(name)) {
            EXPECT_LT(std::fabs(s.back()), 1e-3f);
            EXPECT_LT(std::fabs(s.front()), 0.05f);
            continue;
        }
        double meanStep = 0;
        for (size_t i = 1; i < s.size(); ++i)
            meanStep += std::fabs(s[i] - s[i - 1]);
        meanStep /= double(s.size() - 1);
        EXPECT_LT(std::fabs(s.back() - s.front()), std::max(0.01, 4 * meanStep));
    }
}

TEST_F(SoundKit, MusicLoopsLastEightToSixteenSeconds) {
    for (auto* name : {"music/menu", "music/battle"}) {
        SCOPED_TRACE(name);
        float len = registry_->find(name)->length();
        EXPECT_GE(len, 8.f);
        EXPECT_LE(len, 16.f);
    }
}

TEST_F(SoundKit, MakingAgainGivesTheSameSamples) {
    engine::AudioClipRegistry again;
    content::registerSoundKit(again);
    for (auto& name : content::soundKitNames()) {
        SCOPED_TRACE(name);
        const auto& a = registry_->find(name)->samples;
        const auto& b = again.find(name)->samples;
        ASSERT_EQ(a.size(), b.size());
        EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    }
}

} // namespace
