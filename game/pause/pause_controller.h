// Stops and restarts game time: pauses when the battle is interrupted (the battle scene has
// just loaded, a stage ended, the level was won or lost, the options panel opened) and
// resumes when the interruption ends (a booster was chosen, the options panel closed).
//
// Each pause or resume sets the engine's time scale outright (0 or 1); there is no counting
// of nested pauses. Other code writes the time scale too; the last writer wins.
#pragma once

#include <memory>

#include "engine/core/signal.h"
#include "engine/di/lifecycle.h"
#include "framework/run/run.h"
#include "game/events/event_bus.h"
#include "game/events/game_events.h"

namespace engine {
class Container;
class Engine;
} // namespace engine

namespace GameAssets::Scripts::Pause {

class PauseController : public engine::IInitializable,
                        public engine::IDisposable,
                        public EventBusSystem::IEventReceiver<EventBusSystem::StageEndedEvent>,
                        public EventBusSystem::IEventReceiver<EventBusSystem::ChoiceOnClickEvent>,
                        public EventBusSystem::IEventReceiver<EventBusSystem::PlayerDiedEvent>,
                        public EventBusSystem::IEventReceiver<EventBusSystem::LevelCompletedEvent>,
                        public EventBusSystem::IEventReceiver<EventBusSystem::OpenOptionsPanelEvent>,
                        public EventBusSystem::IEventReceiver<EventBusSystem::CloseOptionsPanelEvent> {
public:
    // Build index of the battle scene: loading it pauses, loading any other scene resumes.
    static constexpr int kBattleScene = 2;

    // Raised after every pause / resume.
    static inline Tesk::RunLocal<engine::Signal<>> OnGamePaused;
    static inline Tesk::RunLocal<engine::Signal<>> OnGameResumed;

    // The engine whose time scale it writes; without one, the engine bound in the container
    // that injects it (Initialize throws when there is none).
    explicit PauseController(engine::Engine* engine = nullptr) : engine_(engine) {}

    void inject(engine::Container& container);

    // Registers for the six events, in the order of the handlers below, and for scene loads.
    void Initialize() override;
    // Unregisters the same six, in the same order, and from scene loads.
    void Dispose() override;

    void OnEvent(EventBusSystem::StageEndedEvent) override { Pause(); }
    void OnEvent(EventBusSystem::ChoiceOnClickEvent) override { Resume(); }
    void OnEvent(EventBusSystem::PlayerDiedEvent) override { Pause(); }
    void OnEvent(EventBusSystem::LevelCompletedEvent) override { Pause(); }
    void OnEvent(EventBusSystem::OpenOptionsPanelEvent) override { Pause(); }
    void OnEvent(EventBusSystem::CloseOptionsPanelEvent) override { Resume(); }

private:
    void Pause();
    void Resume();
    void OnSceneLoaded(int buildIndex);

    std::shared_ptr<EventBusSystem::EventBus> _eventBus;
    engine::Engine* engine_;
    engine::Connection sceneLoaded_;
};

} // namespace GameAssets::Scripts::Pause
