/*
 * Drives a measured battle from a per-frame update that works as a small state machine. It needs a
 * spawner and an event bus, raises the reel events once, takes the current stage over from the
 * spawner, fills it with enemies in batches, then samples frame times until it can log the result
 * and ask the application to quit. The members carry the progress from frame to frame, so a step
 * that cannot run yet returns and is tried again on the next update.
 */
#include "content/battle/battle_crowd.h"

#include <algorithm>
#include <cstdio>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "framework/run/run.h"
#include "game/battle/base_enemy.h"
#include "game/battle/enemies_holder.h"
#include "game/battle/enemy_spawner.h"
#include "game/boosters/choice_screen.h"
#include "game/events/event_bus.h"
#include "game/events/game_events.h"

namespace content {

using namespace GameAssets::Scripts;

namespace {
Tesk::RunLocal<bool> battleCrowd_{false};
// Enough health for any run; the hits still land and show their numbers.
constexpr float kCrowdHealth = 1e9f;
// A few enemies a frame, as a stage brings them, rather than sixty in one.
constexpr int kSpawnsPerFrame = 4;
} // namespace

void setBattleCrowd(bool on) {
    battleCrowd_ = on;
}

bool battleCrowd() {
    return battleCrowd_;
}

// Without a bus the update does nothing, while a missing register only means that the spawned
// enemies go unregistered.
void BattleCrowd::inject(engine::Container& container) {
    container_ = &container;
    bus_ = container.tryResolve<EventBusSystem::EventBus>();
    register_ = container.tryResolve<IEnemyRegister>();
}

void BattleCrowd::spawnEnemy(int stage) {
    const auto& stats = spawner->statsContainer;
    if (!stats || stats->statsList.empty() || !spawner->enemyTemplate) return;
    // The records are taken in turn: with three of them, spawn 4 uses record 1. Working on a copy
    // leaves the shared list as it was.
    EnemyStats record = stats->statsList[size_t(spawned_) % stats->statsList.size()];
    record.UpdateStats(0, record.AttackSpeed(), kCrowdHealth, record.MoveSpeed(), 0);
    const float half = spawner->spawnHalfWidth;
    const engine::Vec3 at =
        spawner->transform().position() + engine::Vec3{engine::Random::range(-half, half), 0, 0};
    engine::Transform* lane = &spawner->transform();
    engine::GameObject* object =
        container_
            ? container_->instantiate(engine(), spawner->enemyTemplate, at, engine::Quat::identity(), lane)
            : spawner->enemyTemplate.instantiate(engine(), at, engine::Quat::identity(), lane);
    auto* enemy = object->getComponent<BaseEnemy>();
    if (!enemy) return;
    enemy->Init(spawner->player.get(), record, stage);
    BaseEnemy::SpawnedAmount += 1;
    if (register_) register_->RegisterEnemy(*enemy, stage);
}

void BattleCrowd::update() {
    if (done_ || !spawner || !bus_) return;
    if (!reelsAdded_) {
        static constexpr MagicClass kKinds[] = {MagicClass::Air, MagicClass::Fire, MagicClass::Lightning,
                                                MagicClass::Water};
        // Five reels give Air, Fire, Lightning, Water and Air again.
        for (int i = 0; i < reels; ++i)
            bus_->Raise(EventBusSystem::AddNewReelEvent(kKinds[i % 4]));
        reelsAdded_ = true;
    }
    // Every choice is passed over, the battle's first one too.
    if (auto* choice = choiceScreen.get()) choice->Dismiss();
    const Stages::StagesController* stages = spawner->StagesControllerState();
    if (!stages) return;
    if (stage_ < 0) {
        // The stage the level is spawning holds the crowd; the level brings no more.
        stage_ = stages->SpawnStageIndex;
        spawner->stopAllRoutines();
    }
    // Sixty enemies at four a frame take fifteen updates; the second condition stops a batch at
    // the exact total.
    for (int i = 0; i < kSpawnsPerFrame && spawned_ < enemies; ++i, ++spawned_)
        spawnEnemy(stage_);
    if (spawned_ < enemies) return;
    const double now = engine().time().realTime;
    // The first update with the full crowd only marks the start, so the count begins with the
    // frame after it.
    if (!measuring_) {
        measuring_ = true;
        measureStart_ = now;
        frames_ = 0;
        return;
    }
    ++frames_;
    frameTimes_.push_back(engine().time().unscaledDeltaTime);
    const double elapsed = now - measureStart_;
    if (elapsed < seconds) return;
    done_ = true;
    // Sorting puts the median in the middle and the slowest frame last. A sample was added just
    // above, so both reads have an element.
    std::sort(frameTimes_.begin(), frameTimes_.end());
    char line[200];
    std::snprintf(
        line, sizeof line,
        "crowd: %.1f fps (%d frames in %.2f s; frame time median %.1f ms, slowest %.1f ms; %d reels, "
        "%d enemies)",
        double(frames_) / elapsed, frames_, elapsed, 1000.0 * frameTimes_[frameTimes_.size() / 2],
        1000.0 * frameTimes_.back(), reels, enemies);
    engine::log::info(line);
    engine::Application::of(engine()).requestQuit();
}

} // namespace content
