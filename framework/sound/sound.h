// The framework's sound module: plays configured sounds on two channels, music and effects,
// routed through the engine mixer's groups "Music" and "SFX", whose exposed volumes
// "musicVolume" and "sfxVolume" (dB) are the channels' on/off switches. The switches are kept
// in the stored preferences under "Music" and "Sound" (1 on, 0 off, absent on) and applied at
// every start.
//
// The music channel has its own source beside the effects pool, so an effect never takes
// over the music's source (nor the music an effect's).
#pragma once

#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "framework/initializable.h"
#include "framework/run/run.h"
#include "framework/sound/audio_stack.h"
#include "framework/sound/sound_unit.h"

namespace Tesk {

class Sound : public Initializable {
public:
    using Channel = SoundChannel;

    static constexpr const char* kMusicGroup = "Music";
    static constexpr const char* kSfxGroup = "SFX";
    static constexpr const char* kMusicVolume = "musicVolume";
    static constexpr const char* kSfxVolume = "sfxVolume";
    static constexpr float kOnDb = 0.f;
    static constexpr float kOffDb = -80.f;

    // The switches, in the engine's stored preferences (independent of the save store).
    class Settings {
    public:
        static constexpr const char* kMusicKey = "Music";
        static constexpr const char* kSoundKey = "Sound";
        static bool musicEnabled();
        // Sets "musicVolume" to 0 dB (on) or -80 dB (off), then stores 1 or 0.
        static void musicEnabled(bool on);
        static bool sfxEnabled();
        static void sfxEnabled(bool on);
        // Writes both stored values again, effects first, so the mixer matches them.
        static void Apply();
    };

    // Adds the groups and exposes their volumes on `mixer` (once; later calls change nothing).
    static void SetupMixer(engine::AudioMixer& mixer);

    // Configured; the engine's mixer and a stack on this object when left unset.
    engine::AudioMixer* _audioMixer = nullptr;
    engine::Handle<AudioStack> _sfxAudioStack;

    static Sound* instance() { return instance_; }
    // The source that plays it; null before initialisation or without a clip.
    static engine::AudioSource* Play(const SoundUnit& soundUnit);

    void Initialize() override;
    engine::AudioSource* musicAudioSource() const { return _musicAudioSource.get(); }
    std::string typeName() const override { return "Sound"; }

    static void ResetForTests() { instance_ = nullptr; }

protected:
    void onDestroyed() override;

private:
    engine::AudioSource* PlayUnit(const SoundUnit& soundUnit);
    static engine::AudioMixer* mixer();

    static inline RunLocal<Sound*> instance_{nullptr};
    engine::AudioMixerGroup* _sfxGroup = nullptr;
    engine::Handle<engine::AudioSource> _musicAudioSource;
};

// `Play(unit)` is `Sound::Play(unit)`, callable on the sound description.
struct SoundExtensions {
    static engine::AudioSource* Play(const SoundUnit& soundUnit) { return Sound::Play(soundUnit); }
};

} // namespace Tesk
