/*
 * Keeps one audio source's mute flag in step with the saved settings. Creation takes a handle to
 * the source on the same object and subscribes to the settings signal. Each signal and each click
 * goes through ApplySetting, which reads the saved value afresh, so no copy of it is held here.
 */
#include "game/audio/audio_controller.h"

#include "engine/core/dump.h"
#include "engine/core/game_object.h"
#include "game/menus/options/saved_settings.h"
#include "game/menus/options/settings_toggle_button.h"

namespace GameAssets::Scripts::Audio {

using UI::Options::SettingsToggleButton;

void AudioController::onCreated() {
    auto* source = gameObject().getComponent<engine::AudioSource>();
    audioSource = source ? source->handle<engine::AudioSource>() : engine::Handle<engine::AudioSource>();
    if (source) _startVolume = source->volume();
    _settingsChanged = SettingsToggleButton::OnSettingsChanged.connect([this] { ApplySetting(); });
    ApplySetting();
}

void AudioController::onDestroyed() {
    // The connected lambda captures this, so the connection must end before the component does.
    _settingsChanged.disconnect();
}

void AudioController::ApplySetting() {
    auto* source = audioSource.get();
    if (!source) return;
    const SettingsType rule = audioType == SettingsType::Sound ? SettingsType::Sound : SettingsType::Music;
    source->setMute(!UI::Options::SavedSetting(rule));
}

void AudioController::PlayAudio() {
    if (auto* source = audioSource.get()) source->play();
}

void AudioController::PlayClick() {
    audioType = SettingsType::Sound;
    ApplySetting();
    PlayAudio();
}

void AudioController::dump(engine::DumpWriter& w) const {
    w.set("audioType", static_cast<int>(audioType));
    auto* source = audioSource.get();
    // With no source nothing can sound, so the dump reports muted.
    w.set("muted", source ? source->mute() : true);
}

} // namespace GameAssets::Scripts::Audio
