// Runs a level: picks the level's stages from the saved location and level, spawns each
// stage's enemies one after another over a fixed stretch of game time, counts the dead, feeds
// the experience bar, keeps the wave label current, and declares victory when the level's
// enemies are all dead. It starts when the slot machine is ready (SlotGameStartSpawnEvent).
// Its object is the parent of the spawned enemies and its position is the spawn line.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object_template.h"
#include "engine/routines/routine.h"
#include "game/battle/enemy_stats.h"
#include "game/battle/experience.h"
#include "game/battle/stages.h"
#include "game/events/event_receiver_entity.h"
#include "game/events/game_events.h"

namespace GameAssets::Scripts {

class BaseEnemy;
class DamageableEntity;
class IEnemyRegister;
class EnemiesHolder;

class EnemySpawner : public EventBusSystem::EventReceiverEntity,
                     public EventBusSystem::IEventReceiver<EventBusSystem::SlotGameStartSpawnEvent>,
                     public EventBusSystem::IEventReceiver<EventBusSystem::EnemyDiedEvent> {
public:
    static constexpr float kSpawnHalfWidth = 4; // units either side of the spawn point

    // Scene values.
    float spawnHalfWidth = kSpawnHalfWidth; // the scene fits it to its lane
    float delayBetweenStages = 3;
    float stageSpawnDuration = 10;
    engine::Handle<DamageableEntity> player;
    engine::ObjectTemplate enemyTemplate; // carries a BaseEnemy
    engine::Handle<Stages::StagesView> stagesView;
    engine::Handle<XpView> xpView;
    // Filled from the container when left empty.
    std::shared_ptr<const EnemiesStatsContainer> statsContainer;
    std::shared_ptr<const StageXpContainer> stageXpContainer;

    // The uniform pick among the profiles with enemies left; takes one from it.
    static int ChooseEnemyIndex(std::vector<int>& remaining);
    // The level for a saved location and level; one outside the configuration falls back to
    // the last valid level (`fellBack` says so). Null when the configuration has no level.
    static const Stages::StagesConfig* ChooseLevel(const Stages::LocationsConfig& config, int location,
                                                   int level, bool* fellBack = nullptr);

    void OnEvent(EventBusSystem::SlotGameStartSpawnEvent e) override;
    void OnEvent(EventBusSystem::EnemyDiedEvent e) override;

    const Stages::StagesController* StagesControllerState() const { return _stagesController.get(); }
    const XpController* XpControllerState() const { return _xpController.get(); }
    bool Spawning() const { return spawning_; }

    void inject(engine::Container& container) override;
    std::string typeName() const override { return "EnemySpawner"; }
    void dump(engine::DumpWriter& w) const override;

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void onCreated() override;

private:
    engine::Routine SpawnSequence();
    engine::Routine StageSequence(Stages::StageProfile stage);
    void SpawnChosenEnemy(const std::string& enemyName);

    const Stages::LocationsConfig* _locationsConfig = nullptr;
    IEnemyRegister* _enemiesRegister = nullptr;
    const EnemiesHolder* holder_ = nullptr; // the same registry, for the state dump
    EventBusSystem::EventBus* _eventBus = nullptr;
    engine::Container* _objectContainer = nullptr;
    std::unique_ptr<Stages::StagesController> _stagesController;
    std::unique_ptr<XpController> _xpController;
    bool spawning_ = false;
};

} // namespace GameAssets::Scripts
