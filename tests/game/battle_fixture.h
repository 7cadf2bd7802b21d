// A battle without a scene for tests: its own engine and container with an event bus and the
// enemy registry, a player stand-in that records the hits it takes, enemies made from a shell
// with a health bar (no model), and a recorder of the battle's events in arrival order.
#pragma once

#include "test_saves.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/core/object_template.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "game/battle/base_enemy.h"
#include "game/battle/damage_popup.h"
#include "game/battle/enemies_holder.h"
#include "game/battle/enemy_spawner.h"
#include "game/events/game_events.h"

namespace battle_testing {

using namespace GameAssets::Scripts;
using namespace GameAssets::Scripts::EventBusSystem;

class TestPlayer : public DamageableEntity {
public:
    std::vector<float> hits;
    bool IsPlayer() const override { return true; }
    void TakeDamage(float damage) override {
        hits.push_back(damage);
        DamageableEntity::TakeDamage(damage);
    }

protected:
    void Subscribe() override {}
    void Unsubscribe() override {}
    void OnDeath() override {}
    void onCreated() override { Init(1000); }
};

struct BattleLog : IEventReceiver<EnemyDiedEvent>,
                   IEventReceiver<StageEndedEvent>,
                   IEventReceiver<PlayerWinEvent> {
    std::vector<std::string> order; // "died", "stage", "win"
    int died = 0, stageEnded = 0, wins = 0;
    void OnEvent(EnemyDiedEvent) override {
        ++died;
        order.push_back("died");
    }
    void OnEvent(StageEndedEvent) override {
        ++stageEnded;
        order.push_back("stage");
    }
    void OnEvent(PlayerWinEvent) override {
        ++wins;
        order.push_back("win");
    }
};

// The shell: BaseEnemy on the root, a bar with a slider on a child.
inline engine::ObjectTemplate testEnemyTemplate() {
    return engine::ObjectTemplate("Enemy", [](engine::GameObject& root) {
        auto* enemy = root.addComponent<BaseEnemy>();
        engine::GameObject* holder = root.engine().createObject("ModelHolder", &root.transform());
        enemy->modelHolder = holder->handle();
        engine::GameObject* bar = root.engine().createObject("Bar", &root.transform());
        auto* hb = bar->addComponent<HealthBar>();
        engine::GameObject* slider = root.engine().createObject("Slider", &bar->transform());
        slider->rectTransform();
        slider->addComponent<engine::Slider>();
        enemy->healthBar = hb->handle<HealthBar>();
    });
}

inline EnemyStats testStats(float maxHp = 10, float attackPeriod = 1, float moveSpeed = 1, int xp = 3,
                            const std::string& name = "slime_1") {
    EnemyStats s(engine::ObjectTemplate(), name);
    s.UpdateStats(5, attackPeriod, maxHp, moveSpeed, xp);
    return s;
}

class BattleFixture {
public:
    BattleFixture() {
        engine::Random::seed(11);
        container.bindInstance(bus);
        container.bindNew<EnemiesHolder, IEnemyProvider, IEnemyRegister>();
        container.start();
        holder = &container.resolve<EnemiesHolder>();
        bus->Register<EnemyDiedEvent>(&log);
        bus->Register<StageEndedEvent>(&log);
        bus->Register<PlayerWinEvent>(&log);
        e.setMaximumDeltaTime(1.0f);
        e.setInjector(&container);
        engine::GameObject* p = e.createObject("Player");
        p->transform().setPosition({0, -6, 0});
        player = p->addComponent<TestPlayer>();
    }
    ~BattleFixture() { e.setInjector(nullptr); }

    // An enemy at `y` on the lane, initialised for `stage` (registered when `registerIt`).
    BaseEnemy& enemy(float y, const EnemyStats& stats = testStats(), int stage = 0, bool registerIt = false) {
        engine::GameObject* o = container.instantiate(e, tpl, {0, y, 0}, engine::Quat::identity());
        auto* en = o->getComponent<BaseEnemy>();
        en->Init(player, stats, stage);
        if (registerIt) {
            if (!holder->Stages().contains(stage)) holder->RegisterStage(stage);
            holder->RegisterEnemy(*en, stage);
        }
        return *en;
    }
    // Stats whose model plays the four enemy animations, for tests that watch the enemy's look.
    EnemyStats animatedStats(float maxHp = 10, float attackPeriod = 1, float moveSpeed = 1) {
        if (!e.skeletons().find("walker"))
            e.skeletons().add({"walker",
                               {{EnemySkeletonAnimationKeys::FrontIdle, 1},
                                {EnemySkeletonAnimationKeys::FrontWalk, 1},
                                {EnemySkeletonAnimationKeys::FrontAttack, 1},
                                {EnemySkeletonAnimationKeys::FrontDeath, 1}}});
        EnemyStats s(engine::ObjectTemplate("Model",
                                            [](engine::GameObject& root) {
                                                root.addComponent<engine::SkeletonAnimation>(
                                                    root.engine().skeletons().find("walker"));
                                            }),
                     "walker");
        s.UpdateStats(5, attackPeriod, maxHp, moveSpeed, 3);
        return s;
    }
    // Frames of `dt` until `seconds` of real time have passed.
    void run(float seconds, float dt = 0.02f) {
        for (float t = 0; t + 1e-4f < seconds; t += dt)
            e.frame(dt);
    }
    template <class Done> int runUntil(Done done, float dt = 0.02f, int limit = 100000) {
        int n = 0;
        while (!done() && n < limit) {
            e.frame(dt);
            ++n;
        }
        return n;
    }

    TestSaves saves;
    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    engine::Container container;
    EnemiesHolder* holder = nullptr;
    BattleLog log;
    engine::Engine e;
    TestPlayer* player = nullptr;
    engine::ObjectTemplate tpl = testEnemyTemplate();
};

} // namespace battle_testing
