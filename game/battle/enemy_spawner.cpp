/*
 * Turns one level of the configuration into a timed series of spawns, and each reported death into
 * experience, a count and possibly victory. The services from inject must be in place before
 * onCreated builds the two controllers; the start event then launches one routine that plays the
 * stages in turn. SpawnStageIndex ties the parts together: it names the registry list that new
 * enemies join, and moves on once a stage has finished spawning.
 */
#include "game/battle/enemy_spawner.h"

#include <algorithm>
#include <numeric>
#include <sstream>

#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"
#include "game/battle/base_enemy.h"
#include "game/battle/enemies_holder.h"

namespace GameAssets::Scripts {

namespace Events = EventBusSystem;

namespace {
int savedInt(const char* key) {
    auto it = Tesk::Saves::Int.find(key);
    return it == Tesk::Saves::Int.end() ? 0 : it->second->Value();
}
// Empty data used in place of a missing configuration, so lookups find nothing instead of going
// through a null pointer.
const Stages::LocationsConfig kNoLocations;
const EnemiesStatsContainer kNoStats;
const StageXpContainer kNoThresholds;
} // namespace

void EnemySpawner::inject(engine::Container& container) {
    _objectContainer = &container;
    _eventBus = container.tryResolve<Events::EventBus>();
    _locationsConfig = container.tryResolve<Stages::LocationsConfig>();
    _enemiesRegister = container.tryResolve<IEnemyRegister>();
    holder_ = container.tryResolve<EnemiesHolder>();
    if (!statsContainer)
        statsContainer = container.tryResolve<EnemiesStatsContainer>()
                             ? container.resolveShared<EnemiesStatsContainer>()
                             : nullptr;
    if (!stageXpContainer)
        stageXpContainer =
            container.tryResolve<StageXpContainer>() ? container.resolveShared<StageXpContainer>() : nullptr;
}

void EnemySpawner::Subscribe() {
    if (!_eventBus) return;
    _eventBus->Register<Events::SlotGameStartSpawnEvent>(this);
    _eventBus->Register<Events::EnemyDiedEvent>(this);
}

void EnemySpawner::Unsubscribe() {
    if (!_eventBus) return;
    _eventBus->Unregister<Events::SlotGameStartSpawnEvent>(this);
    _eventBus->Unregister<Events::EnemyDiedEvent>(this);
}

// The result points into config, which must outlive its use. Indexes count from 0: in a location
// with five levels, level 7 gives level 4 and sets fellBack; a location of -1 gives the last level
// of the last location that has one.
const Stages::StagesConfig* EnemySpawner::ChooseLevel(const Stages::LocationsConfig& config, int location,
                                                      int level, bool* fellBack) {
    if (fellBack) *fellBack = false;
    const auto& locations = config.locations;
    if (location >= 0 && size_t(location) < locations.size() && level >= 0 &&
        size_t(level) < locations[size_t(location)].levels.size())
        return &locations[size_t(location)].levels[size_t(level)];
    if (fellBack) *fellBack = true;
    // An edited or old save: the last level of the location when it exists, else of the last
    // location that has levels.
    if (location >= 0 && size_t(location) < locations.size() && !locations[size_t(location)].levels.empty())
        return &locations[size_t(location)].levels.back();
    for (auto it = locations.rbegin(); it != locations.rend(); ++it)
        if (!it->levels.empty()) return &it->levels.back();
    return nullptr;
}

void EnemySpawner::onCreated() {
    // The count is class-wide and would otherwise carry over from an earlier battle.
    BaseEnemy::SpawnedAmount = 0;
    const int location = savedInt(Tesk::Key_Save::location);
    const int level = savedInt(Tesk::Key_Save::level);
    bool fellBack = false;
    const Stages::StagesConfig* chosen =
        ChooseLevel(_locationsConfig ? *_locationsConfig : kNoLocations, location, level, &fellBack);
    if (fellBack)
        engine::log::warning("EnemySpawner: saved location " + std::to_string(location) + " level " +
                             std::to_string(level) + " is not in the configuration; " +
                             (chosen ? "playing the last valid level" : "there is no level to play"));
    static const Stages::StagesConfig kEmptyLevel;
    _stagesController =
        std::make_unique<Stages::StagesController>(chosen ? *chosen : kEmptyLevel, stagesView.get());
    _xpController =
        std::make_unique<XpController>(xpView.get(), stageXpContainer ? *stageXpContainer : kNoThresholds);
    _stagesController->Init();
    _xpController->Init();
}

void EnemySpawner::OnEvent(Events::SlotGameStartSpawnEvent) {
    // A repeated start event must not launch a second routine, which would advance the same stage
    // index as the first.
    if (spawning_ || !_stagesController) return;
    spawning_ = true;
    startRoutine(SpawnSequence());
}

engine::Routine EnemySpawner::SpawnSequence() {
    while (_stagesController->HaveStagesToSpawn())
        co_await StageSequence(_stagesController->GetCurrentSpawnStage());
}

// Redraws until it hits a profile with enemies left, so the caller must pass at least one count
// above zero or the loop does not end. From {0, 3, 1} a draw of 0 is repeated, while 1 and 2 are
// equally likely however many each holds; drawing 1 leaves {0, 2, 1}.
int EnemySpawner::ChooseEnemyIndex(std::vector<int>& remaining) {
    const int n = int(remaining.size());
    int index = 0;
    do
        index = engine::Random::range(0, n);
    while (remaining[size_t(index)] == 0);
    remaining[size_t(index)] -= 1;
    return index;
}

// The profile is taken by value, so the routine keeps its own copy across its waits.
engine::Routine EnemySpawner::StageSequence(Stages::StageProfile stage) {
    const int stageIndex = _stagesController->SpawnStageIndex;
    if (_enemiesRegister) _enemiesRegister->RegisterStage(stageIndex);
    std::vector<int> remaining;
    // A negative amount is raised to 0, because ChooseEnemyIndex rejects only counts equal to 0
    // and could pick it.
    for (const auto& p : stage.enemyProfiles)
        remaining.push_back(std::max(0, p.amount));
    const int total = std::accumulate(remaining.begin(), remaining.end(), 0);
    // Four enemies over 10 seconds come 2.5 seconds apart, with the same wait after the last one.
    // An empty stage avoids the division and spawns nothing, but still takes its index and the
    // pause.
    const float spawnDelay = total > 0 ? stageSpawnDuration / float(total) : 0.f;
    while (std::any_of(remaining.begin(), remaining.end(), [](int r) { return r > 0; })) {
        const int index = ChooseEnemyIndex(remaining);
        SpawnChosenEnemy(stage.enemyProfiles[size_t(index)].enemyKey);
        co_await engine::waitSeconds(spawnDelay);
    }
    // Moved before the pause, so a death during it is judged with this stage already counted as
    // spawned.
    _stagesController->SpawnStageIndex += 1;
    co_await engine::waitSeconds(delayBetweenStages);
}

// A spawn that fails is logged and dropped: its count is already spent and its delay still passes.
void EnemySpawner::SpawnChosenEnemy(const std::string& enemyName) {
    const EnemiesStatsContainer& stats = statsContainer ? *statsContainer : kNoStats;
    const EnemyStats* record = stats.GetStatByName(enemyName);
    if (!record || !enemyTemplate) {
        // The configuration is checked when it loads, so this is a scene built by hand.
        engine::log::error("EnemySpawner: cannot spawn '" + enemyName +
                           "': " + (record ? "no enemy template" : "no stats record of that name"));
        return;
    }
    const engine::Vec3 at =
        transform().position() + engine::Vec3{engine::Random::range(-spawnHalfWidth, spawnHalfWidth), 0, 0};
    engine::GameObject* object =
        _objectContainer ? _objectContainer->instantiate(engine(), enemyTemplate, at,
                                                         engine::Quat::identity(), &transform())
                         : enemyTemplate.instantiate(engine(), at, engine::Quat::identity(), &transform());
    object->transform().setAsLastSibling();
    BaseEnemy* enemy = object->getComponent<BaseEnemy>();
    if (!enemy) {
        engine::log::error("EnemySpawner: the enemy template has no BaseEnemy");
        object->destroy();
        return;
    }
    const int stageIndex = _stagesController->SpawnStageIndex;
    enemy->Init(player.get(), *record, stageIndex);
    BaseEnemy::SpawnedAmount += 1;
    if (_enemiesRegister) _enemiesRegister->RegisterEnemy(*enemy, stageIndex);
}

void EnemySpawner::OnEvent(Events::EnemyDiedEvent e) {
    if (!_stagesController) return;
    if (BaseEnemy* killed = e.KilledEnemy.get(); killed && _enemiesRegister) {
        try {
            _enemiesRegister->UnregisterEnemy(*killed);
        } catch (const EnemyRegistryError& error) {
            // An enemy found in no stage, such as one reported twice, earns no experience and is
            // not counted.
            engine::log::error(std::string("EnemySpawner: ") + error.what());
            return;
        }
    }
    Events::EventBus* bus = _eventBus;
    // The callback runs inside this call, so when the last kill also fills the bar,
    // StageEndedEvent is raised before PlayerWinEvent.
    _xpController->UpdateXpProgress(e.XpForKill, [bus] {
        if (bus) bus->Raise(Events::StageEndedEvent());
    });
    _stagesController->KilledEnemy();
    // A dropped spawn reports no death, so the counter alone could stay short of its total. The
    // registry then settles it, but only once the stages have all spawned, since between two
    // stages its enemies may all be dead too.
    if (_stagesController->AllEnemiesDead() ||
        (!_stagesController->HaveStagesToSpawn() && _enemiesRegister && _enemiesRegister->AllEnemiesDied())) {
        if (bus) bus->Raise(Events::PlayerWinEvent());
        return;
    }
    _stagesController->UpdateView();
}

void EnemySpawner::dump(engine::DumpWriter& w) const {
    w.set("spawning", spawning_);
    if (_stagesController) {
        w.set("spawnStageIndex", _stagesController->SpawnStageIndex);
        w.set("stages", _stagesController->StageCount());
        w.set("deadEnemies", _stagesController->Counter().DeadEnemies());
        w.set("levelEnemies", _stagesController->Counter().TotalEnemies());
    }
    w.set("spawnedAmount", BaseEnemy::SpawnedAmount);
    if (holder_) {
        // Per registered stage: "index:alive/registered".
        std::ostringstream stages;
        // With two of three listed enemies alive in stage 0 and five of five in stage 1, this
        // gives "0:2/3 1:5/5".
        for (auto& [index, list] : holder_->Stages()) {
            int alive = 0;
            for (auto& h : list)
                if (BaseEnemy* enemy = h.get(); enemy && enemy->IsAlive()) ++alive;
            if (stages.tellp() > 0) stages << ' ';
            stages << index << ':' << alive << '/' << list.size();
        }
        w.set("registry", stages.str());
    }
}

} // namespace GameAssets::Scripts
