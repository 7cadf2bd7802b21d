// The framework's sound module: its mixer channels and their switches in the stored
// preferences, the growing pool of effect sources, sound descriptions and the clip cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/prefs/memory_file_store.h"
#include "engine/prefs/preferences.h"
#include "framework/sound/audio_stack.h"
#include "framework/sound/audio_web_cash.h"
#include "framework/sound/sound.h"

namespace {

namespace fs = std::filesystem;

// Makes a clip of constant samples whose length follows from the sample count: 0.5 s takes half as
// many samples as the default rate has per second. The length is what matters, since tests wait
// for clips to end.
engine::AudioClip clipOf(engine::Engine& e, const std::string& name, float seconds) {
    engine::AudioClipData d;
    d.name = name;
    d.samples.assign(size_t(seconds * float(d.sampleRate)), 0.1f);
    return e.clips().add(std::move(d));
}

// The sound module and the shared preferences are both static, so each test opens and resets them
// and puts them back afterwards. The engine is destroyed first in TearDown, while the preferences
// are still open. The store belongs to the fixture and survives closeShared, so a test can close
// and reopen the same files to act as the next run.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Preferences::openShared(store, "/data");
        Tesk::Sound::ResetForTests();
    }
    void TearDown() override {
        world.reset();
        Tesk::Sound::ResetForTests();
        engine::Preferences::closeShared();
    }

    // A fresh run: a new engine with the sound module initialised on it.
    Tesk::Sound* boot() {
        // The old engine goes before the new one is made, so two never exist together and the
        // static state is reset with no sound object left alive.
        world.reset();
        Tesk::Sound::ResetForTests();
        world = std::make_unique<engine::Engine>();
        // Lets frame steps of up to one second count in full; the tests here use steps of 0.1 s.
        world->setMaximumDeltaTime(1.f);
        engine::GameObject* o = world->createObject("Sound");
        auto* sound = o->addComponent<Tesk::Sound>();
        // The stack is assigned before Initialize is called, so the module has its source pool
        // from the start.
        sound->_sfxAudioStack = o->addComponent<Tesk::AudioStack>()->handle<Tesk::AudioStack>();
        sound->Initialize();
        return sound;
    }
    float parameter(const char* name) {
        // 123 is neither of the two levels the tests expect (0 and -80), so a parameter that was
        // not filled in cannot pass by chance. EXPECT is used because ASSERT cannot return from a
        // function that has a result.
        float db = 123;
        EXPECT_TRUE(engine::AudioMixer::of(*world).getFloat(name, db)) << name;
        return db;
    }

    std::shared_ptr<engine::MemoryFileStore> store = std::make_shared<engine::MemoryFileStore>();
    std::unique_ptr<engine::Engine> world;
};

TEST_F(SoundTest, InitialisingAddsTheChannelsAndCompletesAtOnce) {
    Tesk::Sound* sound = boot();
    // No frame has run since boot, so initialisation must complete inside the call itself.
    EXPECT_TRUE(sound->initialized());
    EXPECT_EQ(Tesk::Sound::instance(), sound);
    auto& mixer = engine::AudioMixer::of(*world);
    ASSERT_NE(mixer.group("Music"), nullptr);
    ASSERT_NE(mixer.group("SFX"), nullptr);
    EXPECT_EQ(sound->musicAudioSource()->outputGroup(), mixer.group("Music"));
    // With nothing stored yet both channels play at 0 dB, which is full level; a missing entry
    // must not be read as off.
    EXPECT_FLOAT_EQ(parameter("musicVolume"), 0.f);
    EXPECT_FLOAT_EQ(parameter("sfxVolume"), 0.f);
    EXPECT_TRUE(Tesk::Sound::Settings::musicEnabled()) << "absent = on";
}

struct SwitchCase {
    bool music, sfx;
};

TEST_F(SoundTest, SettingsAreStoredUnderMusicAndSoundAndAppliedAtTheNextStart) {
    // The cases share one store, so each starts from the switches left by the one before. The last
    // one turns both back on after both were off, which shows that off is not final.
    const SwitchCase cases[] = {{false, true}, {true, false}, {false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.music) + std::to_string(c.sfx));
        boot();
        Tesk::Sound::Settings::musicEnabled(c.music);
        Tesk::Sound::Settings::sfxEnabled(c.sfx);
        // A switch acts on the mixer at once: on is 0 dB and off is -80 dB.
        EXPECT_FLOAT_EQ(parameter("musicVolume"), c.music ? 0.f : -80.f);
        EXPECT_FLOAT_EQ(parameter("sfxVolume"), c.sfx ? 0.f : -80.f);
        // The fallback of -1 tells a missing entry from a stored 0, so a switch that was never
        // saved fails here.
        EXPECT_EQ(engine::Preferences::shared().getInt("Music", -1), c.music ? 1 : 0);
        EXPECT_EQ(engine::Preferences::shared().getInt("Sound", -1), c.sfx ? 1 : 0);

        // The next run, from the stored file: applied before any sound plays.
        engine::Preferences::closeShared();
        // Reopening drops what was held in memory, so the values checked below must have come from
        // the stored file.
        engine::Preferences::openShared(store, "/data");
        boot();
        EXPECT_EQ(Tesk::Sound::Settings::musicEnabled(), c.music);
        EXPECT_EQ(Tesk::Sound::Settings::sfxEnabled(), c.sfx);
        EXPECT_FLOAT_EQ(parameter("musicVolume"), c.music ? 0.f : -80.f);
        EXPECT_FLOAT_EQ(parameter("sfxVolume"), c.sfx ? 0.f : -80.f);
    }
}

// A source is free again when its clip has ended. While all are playing, asking for another makes
// the stack grow.
TEST_F(SoundTest, AudioStackReusesAFinishedSourceAndOtherwiseGrows) {
    boot();
    engine::GameObject* o = world->createObject("Stack");
    auto* stack = o->addComponent<Tesk::AudioStack>();
    std::vector<engine::AudioSource*> used;
    const float lengths[] = {0.2f, 1.f, 1.f};
    for (float len : lengths) {
        engine::AudioSource* s = stack->GetAudioSource();
        s->setClip(clipOf(*world, "fx", len));
        // Must play before the next request, or the stack could hand out the same idle source
        // again.
        s->play();
        used.push_back(s);
    }
    EXPECT_EQ(stack->count(), 3u);
    EXPECT_NE(used[0], used[1]);
    EXPECT_NE(used[1], used[2]);
    // 0.5 s passes: the 0.2 s clip is over while the two of 1 s are still playing, so the first
    // source is the one that can be reused and the count stays at 3.
    for (int i = 0; i < 5; ++i)
        world->frame(0.1f); // the short one has finished
    EXPECT_EQ(stack->GetAudioSource(), used[0]);
    EXPECT_EQ(stack->count(), 3u);
}

TEST_F(SoundTest, EffectsNeverTakeTheMusicSource) {
    Tesk::Sound* sound = boot();
    Tesk::SoundUnit fx;
    fx._channel = Tesk::Sound::Channel::SFX;
    fx._audioClip = clipOf(*world, "fx", 0.5f);
    Tesk::SoundUnit music;
    music._channel = Tesk::Sound::Channel::Music;
    music._playType = Tesk::SoundUnit::PlayType::Loop;
    music._audioClip = clipOf(*world, "music", 2.f);

    // Played while the music source is still idle, which is when a search for a free source could
    // wrongly pick it.
    engine::AudioSource* fxSource = Tesk::Sound::Play(fx); // before any music
    EXPECT_NE(fxSource, sound->musicAudioSource());
    EXPECT_EQ(fxSource->outputGroup(), engine::AudioMixer::of(*world).group("SFX"));
    engine::AudioSource* musicSource = Tesk::SoundExtensions::Play(music);
    EXPECT_EQ(musicSource, sound->musicAudioSource());
    EXPECT_TRUE(fxSource->isPlaying());
    EXPECT_EQ(fxSource->clip(), fx._audioClip);

    // The loop keeps going past its length.
    for (int i = 0; i < 30; ++i)
        world->frame(0.1f);
    // Three seconds have passed. The 2 s music has gone beyond its length and plays on because it
    // loops, while the 0.5 s effect has stopped.
    EXPECT_TRUE(musicSource->isPlaying());
    EXPECT_TRUE(musicSource->loop());
    EXPECT_FALSE(fxSource->isPlaying());
}

TEST_F(SoundTest, SoundUnitDrawsWithinItsRanges) {
    Tesk::SoundUnit u;
    u._useRandomVolume = true;
    u._randomVolume = {0.25f, 0.5f};
    u._useRandomPitch = true;
    u._randomPitch = {0.9f, 1.1f};
    u._useRandomAudioClip = true;
    engine::Engine e;
    u._randomAudioClips = {clipOf(e, "a", 0.1f), clipOf(e, "b", 0.1f)};
    // The draws are random, so one sample would prove little; fifty make a value outside its range
    // likely to show. Both ends of a range are allowed.
    for (int i = 0; i < 50; ++i) {
        float v = u.volume(), p = u.pitch();
        EXPECT_TRUE(v >= 0.25f && v <= 0.5f) << v;
        EXPECT_TRUE(p >= 0.9f && p <= 1.1f) << p;
        auto c = u.audioClip();
        EXPECT_TRUE(c == u._randomAudioClips[0] || c == u._randomAudioClips[1]);
    }
    // With the random options left off, volume and pitch are both 1.
    Tesk::SoundUnit fixed;
    EXPECT_FLOAT_EQ(fixed.volume(), 1.f);
    EXPECT_FLOAT_EQ(fixed.pitch(), 1.f);
}

TEST_F(SoundTest, PlayBeforeInitialisationGivesNoSource) {
    Tesk::SoundUnit u;
    // This engine exists just to hold the clip. The sound module was reset in SetUp and not
    // started, so Play must return null instead of using a missing instance.
    engine::Engine e;
    u._audioClip = clipOf(e, "fx", 0.1f);
    EXPECT_EQ(Tesk::Sound::Play(u), nullptr);
}

TEST(AudioWebCashTest, UnavailableHereCompletesAtOnceAndListsMp3FilesFilesBeforeSubfolders) {
    // The process id keeps test runs at the same time out of each other's folder. Whatever an
    // aborted run left under the same name is removed before use.
    const fs::path dir = fs::temp_directory_path() / ("spellreel-cash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "b_sub" / "deeper");
    fs::create_directories(dir / "a_sub");
    for (const fs::path& f :
         {dir / "z.mp3", dir / "m.mp3", dir / "notes.txt", dir / "a_sub" / "k.mp3", dir / "b_sub" / "c.mp3",
          dir / "b_sub" / "deeper" / "a.mp3", dir / "b_sub" / "x.wav"})
        std::ofstream(f) << "x";

    engine::Engine e;
    auto* cash = e.createObject("AudioWebCash")->addComponent<Tesk::AudioWebCash>();
    EXPECT_FALSE(Tesk::AudioWebCash::available);
    cash->Initialize();
    EXPECT_TRUE(cash->initialized());

    cash->_streamingAssetsPath = dir;
    cash->LoadCashNames();
    // Within a folder the names are sorted and come before those of its subfolders, which are also
    // visited in order: m and z, then k from a_sub, c from b_sub and a from deeper. Folders are
    // not part of the names, and the .txt and .wav files are left out.
    EXPECT_EQ(cash->cashedClipNames(),
              (std::vector<std::string>{"m.mp3", "z.mp3", "k.mp3", "c.mp3", "a.mp3"}));
    cash->LoadAllClips(); // nothing is fetched here; and no second completion
    EXPECT_EQ(cash->loadedClips(), 0);
    // A listed name is not a loaded clip: m.mp3 was found above, but nothing was fetched, so the
    // lookup gives an empty result.
    EXPECT_FALSE(Tesk::AudioWebCash::GetClip("m"));

    Tesk::AudioWebCash::cashedClips["boom.mp3"] = clipOf(e, "boom", 0.1f);
    // The caller leaves out the extension; "boom" finds the entry stored as "boom.mp3".
    EXPECT_EQ(Tesk::AudioWebCash::GetClip("boom"), Tesk::AudioWebCash::cashedClips["boom.mp3"]);
    // The cache is static and would outlive the local engine that holds the clip, so it is emptied
    // before that engine goes.
    Tesk::AudioWebCash::cashedClips.clear();
    fs::remove_all(dir);
}

} // namespace
