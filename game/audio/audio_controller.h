// Ties one interface sound source (a button's click, a scene's music) to the player's music
// or sound setting: the source is muted exactly while the saved setting that rules it is
// off, and follows every change made with the settings switches. `Sound` follows "sound";
// `Music` (and `Vibration`) follow "music".
//
// A click switches the controller over to the sound setting and applies it before playing,
// so a click is heard exactly when "sound" is on, whatever type the controller had before.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "framework/ui/click_sound.h"
#include "game/shared/game_types.h"

namespace GameAssets::Scripts::Audio {

class AudioController : public engine::Component, public Tesk::IClickSound {
public:
    engine::Handle<engine::AudioSource> audioSource;
    SettingsType audioType = SettingsType::Music;

    // Plays the source from the start.
    void PlayAudio();
    void PlayClick() override;
    // Mutes or unmutes the source by the saved setting of `audioType`.
    void ApplySetting();
    float startVolume() const { return _startVolume; }

    std::string typeName() const override { return "AudioController"; }
    void dump(engine::DumpWriter& w) const override;

protected:
    void onCreated() override;
    void onDestroyed() override;

private:
    float _startVolume = 1.f;
    engine::Connection _settingsChanged;
};

} // namespace GameAssets::Scripts::Audio
