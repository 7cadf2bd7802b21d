/*
 * Plays sound units through one music source and a pool of effect sources, and keeps an on/off
 * switch for each channel. A switch lives in two places: the stored preference, which is what gets
 * read back, and a mixer volume, which is what is heard. Initialize wires the mixer, pool and
 * music source, then applies the stored switches; static Play needs that to have happened.
 */
#include "framework/sound/sound.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences.h"

namespace Tesk {

namespace {

// A key never stored reads as 1, so both channels start switched on; any non-zero number counts as
// on.
bool readSwitch(const char* key) {
    if (!engine::Preferences::hasShared()) return true;
    return engine::Preferences::shared().getInt(key, 1) != 0;
}

void writeSwitch(const char* parameter, const char* key, bool on) {
    // The mixer is set before the preferences check, so a switch is heard at once even when it
    // cannot be stored.
    if (auto* m = Sound::instance() ? Sound::instance()->_audioMixer : nullptr)
        m->setFloat(parameter, on ? Sound::kOnDb : Sound::kOffDb);
    if (!engine::Preferences::hasShared()) {
        engine::log::warning(std::string("Sound: no stored preferences; \"") + key + "\" is not kept");
        return;
    }
    engine::Preferences::shared().setInt(key, on ? 1 : 0);
}

} // namespace

bool Sound::Settings::musicEnabled() {
    return readSwitch(kMusicKey);
}
void Sound::Settings::musicEnabled(bool on) {
    writeSwitch(kMusicVolume, kMusicKey, on);
}
bool Sound::Settings::sfxEnabled() {
    return readSwitch(kSoundKey);
}
void Sound::Settings::sfxEnabled(bool on) {
    writeSwitch(kSfxVolume, kSoundKey, on);
}
// Reading and writing back pushes the stored switches into the mixer. It also stores them, so a
// first run leaves 1 under both keys.
void Sound::Settings::Apply() {
    sfxEnabled(sfxEnabled());
    musicEnabled(musicEnabled());
}

void Sound::SetupMixer(engine::AudioMixer& mixer) {
    mixer.addGroup(kMusicGroup);
    mixer.addGroup(kSfxGroup);
    mixer.exposeParameter(kMusicVolume, kMusicGroup);
    mixer.exposeParameter(kSfxVolume, kSfxGroup);
}

engine::AudioMixer* Sound::mixer() {
    return instance_ ? instance_->_audioMixer : nullptr;
}

void Sound::Initialize() {
    instance_ = this;
    if (!_audioMixer) _audioMixer = &engine::AudioMixer::of(engine());
    SetupMixer(*_audioMixer);
    if (_sfxAudioStack.gone()) {
        auto* stack = gameObject().getComponent<AudioStack>();
        if (!stack) stack = gameObject().addComponent<AudioStack>();
        _sfxAudioStack = stack->handle<AudioStack>();
    }
    _sfxGroup = _audioMixer->group(kSfxGroup);
    // The music keeps a source of its own: one taken from the effects pool would be handed
    // out again to the next effect while the music is silent, and each would cut the other.
    auto* music = _sfxAudioStack.get()->gameObject().addComponent<engine::AudioSource>();
    music->setOutputGroup(_audioMixer->group(kMusicGroup));
    _musicAudioSource = music->handle<engine::AudioSource>();
    // Needs instance_, the mixer and its exposed parameters in place, because writeSwitch reaches
    // the mixer through the instance.
    Settings::Apply();
    InitCompleted();
}

void Sound::onDestroyed() {
    // Another Sound may have taken over instance_ since; destroying this one must not clear it.
    if (instance_ == this) instance_ = nullptr;
}

engine::AudioSource* Sound::Play(const SoundUnit& soundUnit) {
    if (!instance_) {
        engine::log::warning("Sound: Play before the sound module initialised");
        return nullptr;
    }
    return instance_->PlayUnit(soundUnit);
}

engine::AudioSource* Sound::PlayUnit(const SoundUnit& soundUnit) {
    engine::AudioSource* source = nullptr;
    if (soundUnit.channel() == Channel::Music) {
        // All music shares this source, so a new music unit replaces the clip of the one before.
        source = _musicAudioSource.get();
    } else if (auto* stack = _sfxAudioStack.get()) {
        source = stack->GetAudioSource();
    }
    if (!source) return nullptr;
    source->setClip(soundUnit.audioClip());
    // Pool sources get their group on each play; the music source was routed once in Initialize.
    if (soundUnit.channel() == Channel::SFX) source->setOutputGroup(_sfxGroup);
    source->setVolume(soundUnit.volume());
    source->setLoop(soundUnit.playType() == SoundUnit::PlayType::Loop);
    source->setPitch(soundUnit.pitch());
    if (soundUnit.playType() == SoundUnit::PlayType::OneShot) {
        // A one-shot without a clip starts nothing, yet the prepared source is still returned, so
        // a non-null result does not prove that sound is playing.
        if (auto clip = soundUnit.audioClip()) source->playOneShot(clip);
    } else {
        source->play();
    }
    return source;
}

} // namespace Tesk
