// Interface sounds ruled by the player's settings: the audio controller mutes its source by
// the saved "music"/"sound" flag and follows the switches; the audio trigger plays once and
// removes itself.
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"
#include "game/audio/audio_controller.h"
#include "game/menus/options/audio_trigger.h"
#include "game/menus/options/auto_rotate.h"
#include "game/menus/options/settings_toggle_button.h"
#include "test_saves.h"

namespace {

using GameAssets::Scripts::SettingsType;
using GameAssets::Scripts::Audio::AudioController;
using GameAssets::Scripts::UI::Options::SettingsToggleButton;

// Makes a clip of constant samples, as many as seconds times the sample rate, so the length is
// right whatever the default rate is. The clip is registered with the given engine and is meant
// for sources of that engine.
engine::AudioClip clipOf(engine::Engine& e, float seconds) {
    engine::AudioClipData d;
    d.name = "test/beep";
    d.samples.assign(size_t(seconds * float(d.sampleRate)), 0.1f);
    return e.clips().add(std::move(d));
}

// Changes only the saved flag. Controllers learn of it when OnSettingsChanged is invoked, which
// the tests do separately.
void setSaved(const char* key, bool on) {
    Tesk::Saves::Bool.at(key)->Value(on);
}

class AudioControlFixture : public ::testing::Test {
protected:
    // The event is static and outlives each test, so listeners are cleared on both sides to keep
    // one test's controllers out of the next.
    void SetUp() override { SettingsToggleButton::OnSettingsChanged.clear(); }
    void TearDown() override { SettingsToggleButton::OnSettingsChanged.clear(); }

    AudioController* makeController(SettingsType type) {
        engine::GameObject* o = e.createObject("Speaker");
        // Kept inactive until the source and the type are in place. The controller sets its mute
        // state when the object is activated and would otherwise do so with the default type.
        o->setActive(false);
        source = o->addComponent<engine::AudioSource>(clipOf(e, 1.f));
        auto* c = o->addComponent<AudioController>();
        c->audioType = type;
        o->setActive(true);
        return c;
    }

    // Declared before the engine, so it is built first and destroyed last: the flags still exist
    // while the engine tears its components down.
    TestSaves saves;
    engine::Engine e;
    // Points into the latest object from makeController() and dangles once that object is
    // destroyed.
    engine::AudioSource* source = nullptr;
};

struct FollowCase {
    SettingsType type;
    const char* rulingKey; // the flag that mutes it
    const char* otherKey;  // a flag it ignores
};

// Sound follows the "sound" flag, while Music and Vibration both follow "music". Each case turns
// the ruling flag on and off and then the other one, to show that only the first has an effect.
TEST_F(AudioControlFixture, MutedExactlyWhileItsFlagIsOffAndFollowsEverySettingsChange) {
    const FollowCase cases[] = {
        {SettingsType::Music, Tesk::Key_Save::music, Tesk::Key_Save::sound},
        {SettingsType::Sound, Tesk::Key_Save::sound, Tesk::Key_Save::music},
        {SettingsType::Vibration, Tesk::Key_Save::music, Tesk::Key_Save::vibration},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        setSaved(c.rulingKey, false);
        setSaved(c.otherKey, true);
        makeController(c.type);
        EXPECT_TRUE(source->mute()) << "muted at creation";

        // The saved flag alone changes nothing; the source stays muted until the event is invoked.
        setSaved(c.rulingKey, true);
        EXPECT_TRUE(source->mute()) << "waits for the switches' notification";
        SettingsToggleButton::OnSettingsChanged.invoke();
        EXPECT_FALSE(source->mute());

        setSaved(c.otherKey, false);
        SettingsToggleButton::OnSettingsChanged.invoke();
        EXPECT_FALSE(source->mute()) << "another flag changes nothing";

        setSaved(c.rulingKey, false);
        SettingsToggleButton::OnSettingsChanged.invoke();
        EXPECT_TRUE(source->mute());
        // Removed before the next case, so that only one controller is listening at a time. Both
        // flags are then put back to on.
        source->gameObject().destroyNow();
        e.frame(0.02f);
        setSaved(c.rulingKey, true);
        setSaved(c.otherKey, true);
    }
    // Destroyed controllers have left the notification.
    SettingsToggleButton::OnSettingsChanged.invoke();
}

// PlayClick() switches the controller to Sound and works out the mute state again before playing.
// With music off and sound on, a source that was muted becomes audible.
TEST_F(AudioControlFixture, AClickIsHeardExactlyWhenSoundIsOnWhateverTheTypeWas) {
    setSaved(Tesk::Key_Save::music, false);
    setSaved(Tesk::Key_Save::sound, true);
    AudioController* c = makeController(SettingsType::Music);
    ASSERT_TRUE(source->mute());
    c->PlayClick();
    EXPECT_EQ(c->audioType, SettingsType::Sound);
    EXPECT_FALSE(source->mute());
    EXPECT_TRUE(source->isPlaying());

    // The new type lasts beyond the click: from now on the sound flag mutes this controller.
    setSaved(Tesk::Key_Save::sound, false);
    SettingsToggleButton::OnSettingsChanged.invoke();
    EXPECT_TRUE(source->mute());
}

TEST_F(AudioControlFixture, RecordsTheStartVolume) {
    engine::GameObject* o = e.createObject("Speaker");
    o->setActive(false);
    // Set before activation, because the controller records the volume when it starts.
    o->addComponent<engine::AudioSource>()->setVolume(0.4f);
    auto* c = o->addComponent<AudioController>();
    o->setActive(true);
    EXPECT_FLOAT_EQ(c->startVolume(), 0.4f);
}

TEST(AudioTriggerTest, WithoutAClipStaysSilentAndStillRemovesItsObjectOnGameTime) {
    engine::Engine e;
    engine::GameObject* o = e.createObject("Trigger");
    auto* t = o->addComponent<AudioTrigger>();
    t->time = 1.f;
    // The handle can still be asked after the object is gone, when o and t must no longer be used.
    auto h = o->handle();
    e.frame(0.1f);
    // The test added no source, so the trigger must have made one itself, even without a clip.
    auto* s = o->getComponent<engine::AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->isPlaying());
    e.setTimeScale(0);
    // Thirty frames are 3 s of real time, three times the delay, but at scale 0 none of it counts.
    for (int i = 0; i < 30; ++i)
        e.frame(0.1f);
    EXPECT_FALSE(h.gone()) << "the delay is game time";
    e.setTimeScale(1);
    // Together with the first frame this makes 0.1 + 10 x 0.1 = 1.1 s of game time, just past the
    // delay of 1 s.
    for (int i = 0; i < 10; ++i)
        e.frame(0.1f);
    EXPECT_TRUE(h.gone());
}

TEST(AudioTriggerTest, PlaysItsClipOnceAndDestroyRemovesAtOnce) {
    engine::Engine e;
    engine::GameObject* o = e.createObject("Trigger");
    o->addComponent<AudioTrigger>()->onClip = clipOf(e, 0.5f);
    auto h = o->handle();
    e.frame(0.02f);
    auto* s = o->getComponent<engine::AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(s->loop());
    // Removes the object within the call, without waiting for the delay or a frame, so o and s are
    // invalid afterwards.
    o->getComponent<AudioTrigger>()->Destroy();
    EXPECT_TRUE(h.gone());
}

TEST(AutoRotateTest, TurnsByRateTimesGameTime) {
    engine::Engine e;
    engine::GameObject* o = e.createObject("Spinner");
    // The rate is in degrees per second: ten frames of 0.1 s turn it by 90. The tolerance of 0.5
    // allows for rounding in the angles.
    o->addComponent<AutoRotate>()->RotateAngle = {0, 0, 90};
    for (int i = 0; i < 10; ++i)
        e.frame(0.1f);
    EXPECT_NEAR(o->transform().localEulerAngles().z, 90.f, 0.5f);
    e.setTimeScale(0);
    // At scale 1 this frame would add 45 degrees; with game time stopped the angle must stay where
    // it is.
    e.frame(0.5f);
    EXPECT_NEAR(o->transform().localEulerAngles().z, 90.f, 0.5f);
}

} // namespace
