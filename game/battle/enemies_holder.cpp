/*
 * Keeps handles to each stage's enemies in a map ordered by stage index and answers aiming queries
 * by walking it from the lowest index. A stage must be registered before its enemies, and an enemy
 * leaves its list only through UnregisterEnemy or when Initialize clears the whole map. A handle
 * may be empty by the time it is read, so the scans test what get() returns. Aiming goes by
 * predicted health, AllEnemiesDied by actual life.
 */
#include "game/battle/enemies_holder.h"

#include <algorithm>
#include <string>

#include "engine/di/container.h"
#include "game/battle/base_enemy.h"
#include "game/events/event_bus.h"

namespace GameAssets::Scripts {

namespace {
bool isLiveTarget(const BaseEnemy* e) {
    return e && e->IsAlive() && e->PredictedHealth() > 0;
}
bool isOpenTo(const BaseEnemy* e, MagicClass c) {
    return e && (e->magicClass == MagicClass::None || e->magicClass == c);
}
bool hasLiveTarget(const EnemyList& list) {
    return std::any_of(list.begin(), list.end(), [](auto& h) { return isLiveTarget(h.get()); });
}
} // namespace

void EnemiesHolder::inject(engine::Container& container) {
    _eventBus = container.tryResolve<EventBusSystem::EventBus>();
}

std::vector<BaseEnemy*> EnemiesHolder::GetEnemies(MagicClass magicClass) {
    const EnemyList* chosen = nullptr;
    // The live-target and open-to-element tests are separate: the chosen stage need not hold
    // one enemy that passes both, and then the answer is empty.
    for (auto& [index, list] : _enemiesCollection) {
        if (list.empty() || !hasLiveTarget(list)) continue;
        if (std::none_of(list.begin(), list.end(), [&](auto& h) { return isOpenTo(h.get(), magicClass); }))
            continue;
        chosen = &list;
        break;
    }
    std::vector<BaseEnemy*> open, damaged;
    if (!chosen) return open;
    for (auto& h : *chosen) {
        BaseEnemy* e = h.get();
        // A dead enemy stays listed until its death is reported; it is no target.
        if (!isLiveTarget(e) || !isOpenTo(e, magicClass)) continue;
        open.push_back(e);
        if (e->PredictedHealth() < e->MaxHp()) damaged.push_back(e);
    }
    // Unhurt enemies are returned only when no wounded one qualifies. With a maximum of 10 and
    // predicted healths 10, 6 and 0, the last is no target and only the enemy at 6 is returned;
    // with 10 and 10 both are.
    return damaged.empty() ? open : damaged;
}

const EnemyList& EnemiesHolder::GetCurrentWave() {
    for (auto& [index, list] : _enemiesCollection)
        if (!list.empty() && hasLiveTarget(list)) return list;
    return empty_;
}

void EnemiesHolder::RegisterStage(int index) {
    if (_enemiesCollection.contains(index))
        throw EnemyRegistryError("RegisterStage: stage " + std::to_string(index) + " is already registered");
    _enemiesCollection.emplace(index, EnemyList{});
}

void EnemiesHolder::RegisterEnemy(BaseEnemy& enemy, int index) {
    auto it = _enemiesCollection.find(index);
    if (it == _enemiesCollection.end())
        throw EnemyRegistryError("RegisterEnemy: stage " + std::to_string(index) + " is not registered");
    it->second.push_back(enemy.handle<BaseEnemy>());
}

// The list stays in the map when its last enemy goes, so the stage index cannot be registered
// again before Initialize.
void EnemiesHolder::UnregisterEnemy(const BaseEnemy& enemy) {
    for (auto& [index, list] : _enemiesCollection) {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& h) { return h.refersTo(&enemy); });
        if (it != list.end()) {
            list.erase(it);
            return;
        }
    }
    throw EnemyRegistryError("UnregisterEnemy: the enemy is in no stage");
}

// An enemy whose predicted health is already 0 still counts until it is really dead. With no
// enemies registered the answer is true.
bool EnemiesHolder::AllEnemiesDied() {
    for (auto& [index, list] : _enemiesCollection)
        for (auto& h : list)
            if (BaseEnemy* e = h.get(); e && e->IsAlive()) return false;
    return true;
}

} // namespace GameAssets::Scripts
