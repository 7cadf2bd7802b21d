/*
 * Turns game events and scene loads into time scale writes followed by a static signal. inject
 * must run before Initialize, which needs the engine and registers on the bus; Dispose undoes
 * those registrations and must run before the object goes away, since the bus and the scene signal
 * both refer to it.
 */
#include "game/pause/pause_controller.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/di/container.h"

namespace GameAssets::Scripts::Pause {

using namespace EventBusSystem;

void PauseController::inject(engine::Container& container) {
    // Shared ownership keeps the bus alive until Dispose can unregister from it.
    _eventBus = container.resolveShared<EventBus>();
    // An engine passed to the constructor takes precedence over the container's.
    if (!engine_) engine_ = container.tryResolve<engine::Engine>();
}

void PauseController::Initialize() {
    // Checked before registering, so a throw leaves no handlers behind.
    if (!engine_)
        throw std::logic_error("PauseController: no engine was given and none is bound in its container");
    if (_eventBus) {
        _eventBus->Register<StageEndedEvent>(this);
        _eventBus->Register<ChoiceOnClickEvent>(this);
        _eventBus->Register<PlayerDiedEvent>(this);
        _eventBus->Register<LevelCompletedEvent>(this);
        _eventBus->Register<OpenOptionsPanelEvent>(this);
        _eventBus->Register<CloseOptionsPanelEvent>(this);
    }
    sceneLoaded_ = engine_->sceneLoaded.connect([this](int buildIndex) { OnSceneLoaded(buildIndex); });
}

void PauseController::Dispose() {
    if (_eventBus) {
        _eventBus->Unregister<StageEndedEvent>(this);
        _eventBus->Unregister<ChoiceOnClickEvent>(this);
        _eventBus->Unregister<PlayerDiedEvent>(this);
        _eventBus->Unregister<LevelCompletedEvent>(this);
        _eventBus->Unregister<OpenOptionsPanelEvent>(this);
        _eventBus->Unregister<CloseOptionsPanelEvent>(this);
    }
    sceneLoaded_.disconnect();
}

void PauseController::OnSceneLoaded(int buildIndex) {
    if (buildIndex == kBattleScene)
        Pause();
    else
        Resume();
}

void PauseController::Pause() {
    // Time is stopped before the signal, so listeners already see a scale of 0.
    engine_->setTimeScale(0);
    if (!OnGamePaused.empty()) OnGamePaused.invoke();
}

void PauseController::Resume() {
    engine_->setTimeScale(1);
    if (!OnGameResumed.empty()) OnGameResumed.invoke();
}

} // namespace GameAssets::Scripts::Pause
