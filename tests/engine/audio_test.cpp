/*
 * Checks how sound sources, the mixer and a back end work together, mostly with a silent back end
 * that tracks voices and time. Playing a source creates a voice whose gain comes from the source's
 * volume and the groups it feeds, and e.frame() moves its position on. Results are read in two
 * places: the source's own time and playing state, and the voice the back end holds. Short clips
 * of known length make the expected positions simple sums. The last two tests swap in other back
 * ends and look at those instead of the fixture's.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace {

using engine::AudioClip;
using engine::AudioClipData;
using engine::AudioSource;

class AudioTest : public testing::Test {
protected:
    engine::Engine e;
    engine::AudioMixer& mixer = engine::AudioMixer::of(e);
    // Casting to a reference throws if the default back end is not the silent one, so no test runs
    // on a wrong assumption. It names the first back end for good: after setBackend() a test must
    // look at the one it passed in.
    engine::SilentAudioBackend& backend = dynamic_cast<engine::SilentAudioBackend&>(mixer.backend());

    AudioClip makeClip(const std::string& name, float seconds) {
        AudioClipData d;
        d.name = name;
        d.sampleRate = 100;
        // At 100 samples a second, adding 0.5 rounds to the nearest count: 0.5 s gives 50.
        d.samples.assign(size_t(seconds * 100.f + 0.5f), 0.f);
        return e.clips().add(std::move(d));
    }
    AudioClip second = makeClip("second", 1.f);

    AudioSource* makeSource(AudioClip clip, const std::string& name = "Speaker") {
        return e.createObject(name)->addComponent<AudioSource>(std::move(clip));
    }
    const engine::SilentAudioBackend::Voice* voiceOf(const AudioSource& s) {
        return backend.voice(s.voice());
    }
};

TEST_F(AudioTest, MixerIsOnePerEngine) {
    EXPECT_EQ(&engine::AudioMixer::of(e), &mixer);
    EXPECT_EQ(e.module<engine::AudioMixer>(), &mixer);
}

// A one-second clip needs 1 / (0.25 × pitch) frames: two at pitch 2, eight at pitch 0.5. The time
// scale has no part in it.
struct FinishCase {
    float pitch;
    float timeScale;
    int framesToFinish; // frames of 0.25 s of real time
};

class AudioFinishTest : public AudioTest, public testing::WithParamInterface<FinishCase> {};

TEST_P(AudioFinishTest, ClipWithoutLoopFinishesAtItsEndInRealTimeTimesPitch) {
    const FinishCase c = GetParam();
    e.setTimeScale(c.timeScale);
    auto* s = makeSource(second);
    s->setPitch(c.pitch);
    s->play();
    for (int i = 1; i < c.framesToFinish; ++i) {
        e.frame(0.25f);
        ASSERT_TRUE(s->isPlaying()) << "frame " << i;
        EXPECT_NEAR(s->time(), 0.25f * c.pitch * float(i), 1e-4f);
    }
    e.frame(0.25f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.f);
    EXPECT_EQ(backend.voiceCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Pitches, AudioFinishTest,
                         testing::Values(FinishCase{1.f, 1.f, 4}, FinishCase{2.f, 1.f, 2},
                                         FinishCase{0.5f, 1.f, 8},
                                         // Sound runs on real time: a stopped game clock does not hold it.
                                         FinishCase{1.f, 0.f, 4}));

TEST_F(AudioTest, LoopingClipWrapsAndKeepsPlaying) {
    auto* s = makeSource(second);
    s->setLoop(true);
    s->play();
    // Five frames of 0.3 s make 1.5 s, which wraps to 0.5 in a one-second clip.
    for (int i = 0; i < 5; ++i)
        e.frame(0.3f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
    // Turning the loop off on a playing voice lets it end at the clip's end.
    s->setLoop(false);
    e.frame(0.3f);
    e.frame(0.3f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PauseHoldsThePositionAndResumeGoesOn) {
    auto* s = makeSource(second);
    s->play();
    e.frame(0.25f);
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    e.frame(0.25f);
    e.frame(0.25f);
    EXPECT_NEAR(s->time(), 0.25f, 1e-4f);
    s->resume();
    EXPECT_TRUE(s->isPlaying());
    e.frame(0.25f);
    EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
    // play() starts over.
    s->play();
    EXPECT_EQ(s->time(), 0.f);
    // The source's old voice is replaced, not joined by a second, which is why the count stays at
    // one.
    EXPECT_EQ(backend.voiceCount(), 1u);
}

TEST_F(AudioTest, MuteSilencesWithoutStopping) {
    auto* s = makeSource(second);
    s->setVolume(0.5f);
    s->play();
    EXPECT_FLOAT_EQ(voiceOf(*s)->params.gain, 0.5f);
    // Muting sets the gain of the voice to 0 but leaves the volume stored in the source, so
    // unmuting brings back 0.5.
    s->setMute(true);
    EXPECT_FLOAT_EQ(voiceOf(*s)->params.gain, 0.f);
    e.frame(0.25f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.25f, 1e-4f);
    s->setMute(false);
    EXPECT_FLOAT_EQ(voiceOf(*s)->params.gain, 0.5f);
    s->setVolume(3.f); // clamped
    EXPECT_FLOAT_EQ(voiceOf(*s)->params.gain, 1.f);
}

TEST_F(AudioTest, OneShotPlaysOverTheClipAtScaledVolumeAndEnds) {
    auto* s = makeSource(second);
    s->setVolume(0.8f);
    s->play();
    s->playOneShot(makeClip("blip", 0.5f), 0.5f);
    ASSERT_EQ(backend.voiceCount(), 2u);
    // No real gain is negative, so the check below fails if no second voice is found.
    float oneShotGain = -1;
    for (auto& [id, v] : backend.voices())
        if (id != s->voice()) oneShotGain = v.params.gain;
    // Source volume times one-shot scale: 0.8 × 0.5.
    EXPECT_FLOAT_EQ(oneShotGain, 0.4f);
    e.frame(0.25f);
    e.frame(0.25f);
    EXPECT_EQ(backend.voiceCount(), 1u);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 1e-4f);

    // A one-shot alone counts as playing.
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    s->playOneShot(makeClip("blip", 0.5f));
    EXPECT_TRUE(s->isPlaying());
    e.frame(0.25f);
    e.frame(0.25f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, StopEndsTheClipAndOneShots) {
    auto* s = makeSource(second);
    s->play();
    s->playOneShot(second);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(backend.voiceCount(), 0u);
}

struct DbCase {
    float db;
    float linear;
};
class DecibelTest : public testing::TestWithParam<DbCase> {};
TEST_P(DecibelTest, ConvertsToLinearGain) {
    EXPECT_NEAR(engine::decibelsToLinear(GetParam().db), GetParam().linear, 1e-4f);
}
// Follows 10^(dB / 20), so 20 dB is tenfold and -6.0206 dB is half. From -80 dB down the result is
// taken as silence.
INSTANTIATE_TEST_SUITE_P(Table, DecibelTest,
                         testing::Values(DbCase{0, 1}, DbCase{-6.0206f, 0.5f}, DbCase{-20, 0.1f},
                                         DbCase{20, 10}, DbCase{-80, 0}, DbCase{-200, 0}));

TEST_F(AudioTest, ExposedParametersSetGroupVolumesDownTheTree) {
    mixer.addGroup("Music");
    mixer.addGroup("SFX");
    ASSERT_TRUE(mixer.exposeParameter("musicVolume", "Music"));
    // Master exists without being added, and groups added without a parent hang below it, so its
    // parameter reaches both.
    ASSERT_TRUE(mixer.exposeParameter("masterVolume", "Master"));
    auto* music = makeSource(second, "Music");
    music->setOutputGroup(mixer.group("Music"));
    auto* sfx = makeSource(second, "Sfx");
    sfx->setOutputGroup(mixer.group("SFX"));
    music->play();
    sfx->play();

    ASSERT_TRUE(mixer.setFloat("musicVolume", -6.0206f));
    EXPECT_NEAR(voiceOf(*music)->params.gain, 0.5f, 1e-4f);
    EXPECT_NEAR(voiceOf(*sfx)->params.gain, 1.f, 1e-4f);

    // Gains multiply down the tree: music gets 0.5 × 0.5 = 0.25, while the effects group gets
    // Master's 0.5 alone. No frame runs in between, so voices already playing are updated within
    // setFloat().
    ASSERT_TRUE(mixer.setFloat("masterVolume", -6.0206f));
    EXPECT_NEAR(voiceOf(*music)->params.gain, 0.25f, 1e-4f);
    EXPECT_NEAR(voiceOf(*sfx)->params.gain, 0.5f, 1e-4f);

    // Silence at -80 dB and below; the stored value is clamped.
    mixer.setFloat("musicVolume", -200.f);
    // Compared exactly: the plain formula would leave 0.0001 at -80 dB, so silence needs its own
    // case.
    EXPECT_EQ(voiceOf(*music)->params.gain, 0.f);
    float db = 0;
    ASSERT_TRUE(mixer.getFloat("musicVolume", db));
    EXPECT_EQ(db, -80.f);
    mixer.setFloat("musicVolume", 50.f);
    ASSERT_TRUE(mixer.getFloat("musicVolume", db));
    EXPECT_EQ(db, 20.f);

    // A source started later gets the current gains at once.
    mixer.setFloat("musicVolume", 0.f);
    mixer.setFloat("masterVolume", -20.f);
    auto* late = makeSource(second, "Late");
    late->setOutputGroup(mixer.group("Music"));
    late->setVolume(0.5f);
    late->play();
    // The product of 0.5 from the source, 1 from Music at 0 dB and 0.1 from Master at -20 dB.
    EXPECT_NEAR(voiceOf(*late)->params.gain, 0.05f, 1e-4f);
}

TEST_F(AudioTest, UnknownParametersAndGroupsAreRefused) {
    engine::log::Capture capture(engine::log::Level::Warning);
    // An arbitrary value that a failed getFloat() must leave untouched.
    float db = 7;
    EXPECT_FALSE(mixer.setFloat("nope", -10.f));
    EXPECT_FALSE(mixer.getFloat("nope", db));
    EXPECT_EQ(db, 7.f);
    EXPECT_FALSE(mixer.exposeParameter("x", "NoGroup"));
    EXPECT_EQ(mixer.addGroup("Child", "NoGroup"), nullptr);
    EXPECT_TRUE(capture.contains("nope"));
}

TEST_F(AudioTest, PausesAreCountedAndEachResumeLiftsOne) {
    // If this counted down to -1, the two pauses below would reach just 1 and the first resume
    // would already let sound through.
    mixer.resumeAll(); // nothing held: nothing to lift, and no debt for later
    mixer.pauseAll();
    mixer.pauseAll();
    mixer.resumeAll();
    EXPECT_TRUE(mixer.paused());
    mixer.resumeAll();
    EXPECT_FALSE(mixer.paused());
    mixer.pauseAll();
    EXPECT_TRUE(mixer.paused());
    mixer.resumeAll();
}

TEST_F(AudioTest, PauseAllHoldsEverythingAndResumeAllKeepsOwnPauses) {
    auto* a = makeSource(second, "A");
    auto* b = makeSource(second, "B");
    a->play();
    b->play();
    e.frame(0.25f);
    // From the next line on b carries two holds, its own and the mixer's; lifting the mixer's
    // leaves its own, so its time stays at 0.25 to the end.
    b->pause();
    mixer.pauseAll();
    EXPECT_TRUE(mixer.paused());
    auto* c = makeSource(second, "C");
    c->play(); // started during the pause: waits too
    e.frame(0.25f);
    EXPECT_NEAR(a->time(), 0.25f, 1e-4f);
    EXPECT_NEAR(b->time(), 0.25f, 1e-4f);
    EXPECT_EQ(c->time(), 0.f);

    mixer.resumeAll();
    e.frame(0.25f);
    EXPECT_NEAR(a->time(), 0.5f, 1e-4f);
    EXPECT_NEAR(b->time(), 0.25f, 1e-4f);
    EXPECT_FALSE(b->isPlaying());
    EXPECT_NEAR(c->time(), 0.25f, 1e-4f);
}

TEST_F(AudioTest, DisabledObjectPausesItsSourcesAndDestroyedObjectStopsThem) {
    auto* s = makeSource(second);
    auto* userPaused = makeSource(second, "Paused");
    s->play();
    userPaused->play();
    // This pause is the source's own. Disabling adds another reason to be silent, and enabling
    // takes away just that one, so the two must be kept apart.
    userPaused->pause();
    e.frame(0.25f);

    s->gameObject().setActive(false);
    userPaused->gameObject().setActive(false);
    EXPECT_FALSE(s->isPlaying());
    e.frame(0.25f);
    EXPECT_NEAR(s->time(), 0.25f, 1e-4f);

    s->gameObject().setActive(true);
    userPaused->gameObject().setActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(userPaused->isPlaying()) << "enabling must not undo a pause asked for";
    e.frame(0.25f);
    EXPECT_NEAR(s->time(), 0.5f, 1e-4f);

    // Disabling the component alone pauses as well.
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->setEnabled(true);
    EXPECT_TRUE(s->isPlaying());

    s->gameObject().destroy();
    userPaused->gameObject().destroy();
    e.frame(0.01f);
    EXPECT_EQ(backend.voiceCount(), 0u);
}

TEST_F(AudioTest, PlayOnDisabledSourceIsRefused) {
    engine::log::Capture capture(engine::log::Level::Warning);
    auto* s = makeSource(second);
    s->setEnabled(false);
    s->play();
    s->playOneShot(second);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(backend.voiceCount(), 0u);
    EXPECT_TRUE(capture.contains("disabled"));
}

// A back end swapped in (as the SDL one is at start-up) takes over; old voices stop.
TEST_F(AudioTest, NewBackendTakesOverAndOldVoicesStop) {
    auto first = std::make_shared<engine::SilentAudioBackend>();
    mixer.setBackend(first);
    auto* s = makeSource(second);
    s->play();
    ASSERT_EQ(first->voiceCount(), 1u);
    // The pause belongs to the mixer, not to a back end, and has to be handed on to the
    // replacement.
    mixer.pauseAll();

    auto replacement = std::make_shared<engine::SilentAudioBackend>();
    mixer.setBackend(replacement);
    EXPECT_EQ(first->voiceCount(), 0u);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(replacement->allPaused());
    // The swap does not move the clip over; the source has to be played again, and gets a voice
    // even while everything is paused.
    s->play();
    EXPECT_EQ(replacement->voiceCount(), 1u);
}

// Clips registered as recipes: their length is known at once, their samples are made the
// first time a back end that is heard plays them, once, and never for the silent back end.
TEST_F(AudioTest, RecipeClipsAreMadeOnceAndOnlyWhenHeard) {
    class HeardBackend : public engine::SilentAudioBackend {
    public:
        bool needsSamples() const override { return true; }
        engine::VoiceId play(const engine::VoiceParams& p) override {
            // Once false it stays false, so one play with a clip that is missing or not yet made
            // shows at the end.
            madeWhenPlayed = madeWhenPlayed && p.clip && p.clip->made();
            return SilentAudioBackend::play(p);
        }
        bool madeWhenPlayed = true;
    };
    int made = 0;
    AudioClipData recipe;
    recipe.name = "recipe";
    recipe.sampleRate = 100;
    recipe.frames = 50;
    recipe.synthesise = [&made](const engine::ClipSynthesis&) {
        ++made;
        return std::vector<float>(60, 0.1f); // one too many: fitted to the frames announced
    };
    AudioClip clip = e.clips().add(recipe);
    auto* s = makeSource(clip);
    EXPECT_FLOAT_EQ(e.clips().get(clip)->length(), 0.5f);
    s->play();
    s->playOneShot(clip);
    // The silent back end gets by with the length, which comes from frames / sampleRate = 50 / 100
    // = 0.5 s. Three frames of 0.1 s leave the clip playing.
    for (int i = 0; i < 3; ++i)
        e.frame(0.1f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(made, 0);

    // Opened before the back end is swapped, because from then on the clip may be made and its
    // warning logged.
    engine::log::Capture log(engine::log::Level::Warning);
    auto heard = std::make_shared<HeardBackend>();
    mixer.setBackend(heard); // the warm-up may make it from now on
    s->play();
    s->playOneShot(clip);
    s->playOneShot(clip);
    // Three plays share one making, and the single warning comes from cutting 60 samples to the 50
    // announced.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(log.count("fitted"), 1u);
    EXPECT_TRUE(heard->madeWhenPlayed);
    EXPECT_EQ(e.clips().get(clip)->samples.size(), 50u);
    EXPECT_FLOAT_EQ(e.clips().get(clip)->length(), 0.5f);
}

} // namespace
