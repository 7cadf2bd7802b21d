// The battle's enemies grouped by the stage (wave) that spawned them, and the two questions
// the battle asks of them: which enemies a magic of an element may aim at, and which wave is
// the current one. Each element keeps to enemies no other element has claimed, the earliest
// wave still alive first, and finishes wounded enemies before fresh ones.
#pragma once

#include <map>
#include <stdexcept>
#include <vector>

#include "engine/core/handle.h"
#include "engine/di/lifecycle.h"
#include "game/shared/game_types.h"

namespace engine {
class Container;
}

namespace GameAssets::Scripts {

class BaseEnemy;

namespace EventBusSystem {
class EventBus;
}

using EnemyList = std::vector<engine::Handle<BaseEnemy>>;

class IEnemyProvider {
public:
    virtual ~IEnemyProvider() = default;
    // A new list: the enemies a magic of this element may pick from.
    virtual std::vector<BaseEnemy*> GetEnemies(MagicClass magicClass) = 0;
    // The first stage with a live target; its entries may be dead (not yet reported) or
    // claimed. Empty when there is none.
    virtual const EnemyList& GetCurrentWave() = 0;
};

// A call the spawner's order never makes (a stage twice, an enemy for an unknown stage,
// unregistering an unknown enemy); nothing is changed.
class EnemyRegistryError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class IEnemyRegister {
public:
    virtual ~IEnemyRegister() = default;
    virtual void RegisterStage(int index) = 0;
    virtual void RegisterEnemy(BaseEnemy& enemy, int index) = 0;
    virtual void UnregisterEnemy(const BaseEnemy& enemy) = 0;
    virtual bool AllEnemiesDied() = 0;
};

class EnemiesHolder : public IEnemyProvider, public IEnemyRegister, public engine::IInitializable {
public:
    void inject(engine::Container& container);
    void Initialize() override { _enemiesCollection.clear(); }

    std::vector<BaseEnemy*> GetEnemies(MagicClass magicClass) override;
    const EnemyList& GetCurrentWave() override;

    void RegisterStage(int index) override;
    void RegisterEnemy(BaseEnemy& enemy, int index) override;
    void UnregisterEnemy(const BaseEnemy& enemy) override;
    bool AllEnemiesDied() override;

    // By stage index, in registration order (the spawner registers ascending indexes).
    const std::map<int, EnemyList>& Stages() const { return _enemiesCollection; }

private:
    std::map<int, EnemyList> _enemiesCollection;
    EventBusSystem::EventBus* _eventBus = nullptr;
    const EnemyList empty_{};
};

} // namespace GameAssets::Scripts
