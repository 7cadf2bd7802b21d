/*
 * Ends a battle on screen and in the save. PlaySound comes first and swaps the fight music for the
 * jingle or the panel's music; the victory or defeat event later opens the panel, and a victory
 * advances the saved level before that. Opening sets the starting look, fills the texts, then
 * fades and scales in on real time. The buttons restore the time scale before loading a scene.
 */
#include "game/battle/result_panels.h"

#include <string>

#include "engine/app/application.h"
#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/di/container.h"
#include "engine/tweens/widget_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"
#include "game/audio/audio_controller.h"
#include "game/battle/stages.h"

namespace GameAssets::Scripts {

namespace Events = EventBusSystem;
using Tesk::Key_Save;

namespace {

// The saved value under `key`; `fallback` when the store has none.
template <class T> T saved(const std::string& key, T fallback) {
    // Needs both a registered item and a stored value: an item that exists but was never stored
    // yields `fallback`, not the item's own value.
    auto& items = Tesk::Saves::ItemsOf<T>();
    auto it = items.find(key);
    if (it == items.end() || !Tesk::Saves::Data::Of<T>().contains(key)) return fallback;
    return it->second->Value();
}

// A key with no registered item is ignored, and nothing is written.
template <class T> void save(const std::string& key, T value) {
    auto& items = Tesk::Saves::ItemsOf<T>();
    if (auto it = items.find(key); it != items.end()) it->second->Value(value);
}

// Alpha 0 makes this the start of the fade; OpenPanel reuses the same grey and raises alpha to
// 220/255, about 0.86.
constexpr engine::Color kDimmed{39 / 255.f, 39 / 255.f, 39 / 255.f, 0};

} // namespace

void ResultPanel::inject(engine::Container& container) {
    EventBus = container.tryResolve<Events::EventBus>();
}

void ResultPanel::onStarted() {
    if (engine::Image* background = backgroundImage.get()) background->gameObject().setActive(false);
}

bool ResultPanel::IsOpen() const {
    engine::Image* background = backgroundImage.get();
    return background && background->gameObject().activeSelf();
}

void ResultPanel::PlaySound() {
    if (Audio::AudioController* fight = fightMusicController.get()) fight->gameObject().destroy();
    if (Audio::AudioController* jingle = jingleController.get()) {
        jingle->ApplySetting();
        jingle->PlayAudio();
        musicAfterJingle_ = true;
        // The panel's music is left to update(), which waits for the jingle to end.
        return;
    }
    PlayMusic();
}

void ResultPanel::PlayMusic() {
    // Cleared first so that update() starts the music once and not on every later frame.
    musicAfterJingle_ = false;
    if (Audio::AudioController* own = resultPanelMusicController.get()) {
        own->ApplySetting();
        own->PlayAudio();
    }
}

void ResultPanel::update() {
    // Checked every frame whatever the time scale: the battle is paused under the panel.
    if (!musicAfterJingle_) return;
    Audio::AudioController* jingle = jingleController.get();
    engine::AudioSource* source = jingle ? jingle->audioSource.get() : nullptr;
    // A missing jingle or audio source counts as finished, so the panel's music isn't held up.
    if (!source || !source->isPlaying()) PlayMusic();
}

void ResultPanel::OpenPanel(int money) {
    if (Tesk::VibrationEnabled()) engine::Application::of(engine()).haptics().medium();
    engine::Image* background = backgroundImage.get();
    engine::GameObject* content = contentHolder.get();
    // Colour and scale are reset while the background is still hidden, so the panel doesn't flash
    // at its final look before the tweens start.
    if (background) background->setColor(kDimmed);
    if (content) content->transform().setLocalScale({0.1f, 0.1f, 0.1f});
    if (engine::Text* text = rewardText.get()) text->setText(std::to_string(money));
    const std::vector<Tesk::TextLine> lines = explain ? explain(money) : std::vector<Tesk::TextLine>();
    // With three labels and one line, the first label shows it and the other two get null; lines
    // beyond the last label are dropped.
    for (size_t i = 0; i < infoLines.size(); ++i)
        Tesk::ShowLine(infoLines[i].get(), i < lines.size() ? &lines[i] : nullptr);
    // The battle is paused by now: the panel moves on real time.
    engine::TweenManager& tweens = engine().tweens();
    if (background) {
        background->gameObject().setActive(true);
        engine::tweenColor(tweens, *background, {kDimmed.r, kDimmed.g, kDimmed.b, 220 / 255.f}, kFadeSeconds)
            .realTime();
    }
    if (content) tweens.scale(content->transform(), 1.f, kScaleSeconds).target(*content).realTime();
}

void ResultPanel::dump(engine::DumpWriter& w) const {
    w.set("open", IsOpen());
    if (engine::Text* text = rewardText.get()) w.set("reward", text->text());
}

void VictoryPanel::inject(engine::Container& container) {
    ResultPanel::inject(container);
    _locationsConfig = container.tryResolve<Stages::LocationsConfig>();
}

void VictoryPanel::Subscribe() {
    if (EventBus) EventBus->Register<Events::LevelCompletedEvent>(this);
}

void VictoryPanel::Unsubscribe() {
    if (EventBus) EventBus->Unregister<Events::LevelCompletedEvent>(this);
}

void VictoryPanel::OnEvent(Events::LevelCompletedEvent e) {
    // Saved before the panel opens, so `explain` already sees the advanced progress. Without a
    // configuration the panel still opens and the level stays.
    if (_locationsConfig) AdvanceSavedLevel(*_locationsConfig);
    OpenPanel(e.Money);
}

// With locations of 3 and 2 levels, saved 0/1 becomes 0/2, 0/2 becomes 1/0, and 1/1 stays. A saved
// location outside the configuration changes nothing.
void VictoryPanel::AdvanceSavedLevel(const Stages::LocationsConfig& config) {
    const int location = saved<std::int32_t>(Key_Save::location, 0);
    const int level = saved<std::int32_t>(Key_Save::level, 0);
    if (location < 0 || size_t(location) >= config.locations.size()) return;
    // Signed on purpose of the comparison below: an empty location gives 0 - 1 = -1, so it moves
    // on to the next location, where an unsigned count would wrap.
    const int count = int(config.locations[size_t(location)].levels.size());
    if (level < count - 1) {
        save<std::int32_t>(Key_Save::level, level + 1);
    } else if (size_t(location) + 1 < config.locations.size()) {
        save<std::int32_t>(Key_Save::location, location + 1);
        save<std::int32_t>(Key_Save::level, 0);
    }
}

void DefeatPanel::Subscribe() {
    if (EventBus) EventBus->Register<Events::PlayerDiedEvent>(this);
}

void DefeatPanel::Unsubscribe() {
    if (EventBus) EventBus->Unregister<Events::PlayerDiedEvent>(this);
}

void Exit::OnClick() {
    // The tutorial stays on its play step until there is money; a missing flag reads as false and
    // skips this.
    if (saved<bool>(Key_Save::play_tutorial(), false) &&
        saved<std::int32_t>(Key_Save::money_amount(), 0) > 0) {
        save<bool>(Key_Save::play_tutorial(), false);
        save<bool>(Key_Save::upgrade_tutorial(), true);
    }
    // The battle is paused under the panel, and the scale is set on the engine, not on the scene
    // being left.
    engine().setTimeScale(1);
    engine().loadScene(kMainMenuScene);
}

void Restart::OnClick() {
    engine().setTimeScale(1);
    engine().loadScene(engine().activeScene());
}

void WallCircleSpinner::onStarted() {
    // One linear turn per loop: 360 degrees over 6 seconds is a steady 60 a second, and each
    // restart begins at the angle where the last turn ended.
    engine()
        .tweens()
        .rotateLocal(transform(), {0, 0, moveRight ? -360.f : 360.f}, duration, rotateMode)
        .ease(engine::Ease::Linear)
        .loops(-1, engine::LoopType::Restart);
}

void WallCircleSpinner::onDestroyed() {
    // The loop has no end of its own, so it must be killed before its transform goes away.
    engine().tweens().killTweensOf(transform());
}

} // namespace GameAssets::Scripts
