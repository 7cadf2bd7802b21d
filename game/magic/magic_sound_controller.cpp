/*
 * Ties the audio source on its object to the sound setting and to pausing for as long as the
 * object lives. onCreated finds the source, connects three signals, applies the setting and
 * schedules the removal; onDestroyed cuts the connections. The handlers share one handle to the
 * source and do nothing when it is empty.
 */
#include "game/magic/magic_sound_controller.h"

#include "engine/core/dump.h"
#include "engine/core/game_object.h"
#include "game/menus/options/saved_settings.h"
#include "game/menus/options/settings_toggle_button.h"
#include "game/pause/pause_controller.h"

namespace GameAssets::Scripts {

void MagicSoundController::onCreated() {
    auto* source = gameObject().getComponent<engine::AudioSource>();
    audioSource = source ? source->handle<engine::AudioSource>() : engine::Handle<engine::AudioSource>();
    // The handlers capture a raw this, so these connections must not outlive the component.
    settingsChanged_ =
        UI::Options::SettingsToggleButton::OnSettingsChanged.connect([this] { ChangeSound(); });
    paused_ = Pause::PauseController::OnGamePaused.connect([this] { PauseSound(); });
    resumed_ = Pause::PauseController::OnGameResumed.connect([this] { ResumeSound(); });
    // The signal only covers later changes, so the current setting is applied once here.
    ChangeSound();
    // timeToDestroy counts only when UseDefaultDestroyTime is off.
    gameObject().destroy(UseDefaultDestroyTime ? DefaultDestroyTime : timeToDestroy);
}

void MagicSoundController::onDestroyed() {
    settingsChanged_.disconnect();
    paused_.disconnect();
    resumed_.disconnect();
}

void MagicSoundController::ChangeSound() {
    if (auto* source = audioSource.get()) source->setMute(!UI::Options::SavedSetting(SettingsType::Sound));
}

void MagicSoundController::PauseSound() {
    if (auto* source = audioSource.get()) source->pause();
}

void MagicSoundController::ResumeSound() {
    if (auto* source = audioSource.get()) source->resume();
}

void MagicSoundController::dump(engine::DumpWriter& w) const {
    auto* source = audioSource.get();
    w.set("muted", source ? source->mute() : true);
    w.set("playing", source ? source->isPlaying() : false);
}

} // namespace GameAssets::Scripts
