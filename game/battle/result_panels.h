// The two panels that end a battle: victory after the level is completed, defeat after the
// character dies. Each opens over the paused battle with the money won and a haptic pulse;
// the victory panel first moves the saved progress on to the next level. Their buttons go
// back to the menu or play the battle scene again.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/tweens/tween.h"
#include "framework/localization/localized_string.h"
#include "framework/ui/button_handler.h"
#include "game/events/event_receiver_entity.h"
#include "game/events/game_events.h"

namespace engine {
class Image;
class Text;
class GameObject;
} // namespace engine

namespace GameAssets::Scripts {

namespace Stages {
struct LocationsConfig;
}
namespace Audio {
class AudioController;
}

class ResultPanel : public EventBusSystem::EventReceiverEntity {
public:
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kScaleSeconds = 1.0f;

    engine::Handle<engine::Image> backgroundImage; // its object is the panel's visibility
    engine::Handle<engine::Text> rewardText;
    engine::Handle<engine::GameObject> contentHolder; // the body, scaled in
    engine::Handle<Audio::AudioController> fightMusicController;
    // The panel's own music (a loop); when there is a jingle, it starts as the jingle ends.
    engine::Handle<Audio::AudioController> resultPanelMusicController;
    engine::Handle<Audio::AudioController> jingleController;
    // Lines under the money saying what the battle brought, filled in order from `explain`
    // (given the money won) when the panel opens; a line left without text is hidden.
    std::vector<engine::Handle<engine::Text>> infoLines;
    std::function<std::vector<Tesk::TextLine>(int money)> explain;

    // The battle music stops; the jingle plays, then the panel's own music.
    void PlaySound();
    void OpenPanel(int money);
    bool IsOpen() const;

    void inject(engine::Container& container) override;
    void dump(engine::DumpWriter& w) const override;

protected:
    void onStarted() override;
    void update() override;
    EventBusSystem::EventBus* EventBus = nullptr;

private:
    void PlayMusic();
    bool musicAfterJingle_ = false;
};

class VictoryPanel : public ResultPanel,
                     public EventBusSystem::IEventReceiver<EventBusSystem::LevelCompletedEvent> {
public:
    void inject(engine::Container& container) override;
    void OnEvent(EventBusSystem::LevelCompletedEvent e) override;
    // The next level of the saved location, else the first of the next location; the last
    // level of the last location stays.
    static void AdvanceSavedLevel(const Stages::LocationsConfig& locations);
    std::string typeName() const override { return "VictoryPanel"; }

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    const Stages::LocationsConfig* _locationsConfig = nullptr;
};

class DefeatPanel : public ResultPanel,
                    public EventBusSystem::IEventReceiver<EventBusSystem::PlayerDiedEvent> {
public:
    void OnEvent(EventBusSystem::PlayerDiedEvent e) override { OpenPanel(e.Money); }
    std::string typeName() const override { return "DefeatPanel"; }

protected:
    void Subscribe() override;
    void Unsubscribe() override;
};

// Back to the main menu. After a new player's first battle that won money the menu's
// tutorial moves on from "play" to "upgrade".
class Exit : public Tesk::ButtonHandler {
public:
    static constexpr int kMainMenuScene = 1;
    std::string typeName() const override { return "Exit"; }

protected:
    void OnClick() override;
};

// The battle scene again, at the saved level (the next one after a victory).
class Restart : public Tesk::ButtonHandler {
public:
    std::string typeName() const override { return "Restart"; }

protected:
    void OnClick() override;
};

// Turns its object round and round, a full turn every `duration` seconds.
class WallCircleSpinner : public engine::Component {
public:
    engine::RotateMode rotateMode = engine::RotateMode::LocalAxisAdd;
    float duration = 6;
    bool moveRight = true; // clockwise

    std::string typeName() const override { return "WallCircleSpinner"; }

protected:
    void onStarted() override;
    void onDestroyed() override;
};

} // namespace GameAssets::Scripts
