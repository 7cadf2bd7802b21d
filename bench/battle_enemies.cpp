// Cost of the enemies in a battle frame: N enemies of the shipped kinds on the lane, half
// walking, half in range hitting the player at their period (each hit a floating number),
// every one with its health bar showing. The frame update alone at 10, 30, 60 and 120
// enemies, and at 60 with the draw list painted headless. References in the same run: the
// same battle frame without enemies, and a hand loop doing the enemies' own arithmetic
// (walk, range test, attack timer) over 60 plain structs. The frame includes the registry's
// current-wave query twice per physics step, as the player's character makes it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "content/art/art_kit.h"
#include "content/battle/battle_builder.h"
#include "content/battle/battle_config.h"
#include "content/battle/stand_in_player.h"
#include "content/scenes/scenes.h"
#include "content/slot/slot_config.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/physics/layers.h"
#include "engine/render/draw_list_builder.h"
#include "engine/screen/screen.h"
#include "engine/ui/canvas.h"
#include "game/battle/base_enemy.h"
#include "game/battle/damage_popup.h"
#include "game/battle/enemies_holder.h"
#include "platform/sdl/sdl_front_end.h"

using namespace GameAssets::Scripts;

namespace {

constexpr float kFrame = 1.f / 60;

// What the player's character will ask of the registry: the current wave, twice per step.
class WaveWatcher : public engine::Component {
public:
    IEnemyProvider* provider = nullptr;
    size_t seen = 0;

protected:
    void physicsStep() override {
        seen += provider->GetCurrentWave().size();
        seen += provider->GetCurrentWave().size();
    }
};

struct Battle {
    std::shared_ptr<EventBusSystem::EventBus> bus = std::make_shared<EventBusSystem::EventBus>();
    engine::Container container;
    engine::Engine e;
    std::shared_ptr<EnemiesStatsContainer> stats;
    EnemiesHolder* holder = nullptr;

    Battle(int enemies, bool withPixels) {
        content::setAssetsDir(SPELLREEL_BENCH_ASSETS_DIR);
        engine::PhysicsLayers::define(8, content::kEnemyLayerName);
        engine::Random::seed(5);
        container.bindInstance(bus);
        container.bindNew<EnemiesHolder, IEnemyProvider, IEnemyRegister>();
        container.start();
        holder = &container.resolve<EnemiesHolder>();
        e.setInjector(&container);
        content::registerArtKit(withPixels, e.sprites());
        content::registerEnemyModels(e);
        content::addSceneCamera(e, engine::Color::black());
        const content::BattleSceneConfig config = content::loadBattleScene();
        stats = content::makeEnemiesStats(content::loadEnemyKinds());

        engine::GameObject* canvas = e.createObject("PopupCanvas");
        canvas->rectTransform();
        auto* c = canvas->addComponent<engine::Canvas>();
        c->setSortingOrder(3000);
        engine::GameObject* popups = e.createObject("Popups");
        popups->setActive(false);
        auto* spawner = popups->addComponent<DamagePopUpSpawner>();
        spawner->damageTextTemplate = content::damagePopupTemplate();
        spawner->uiCanvas = c->handle<engine::Canvas>();
        popups->setActive(true);

        engine::GameObject* p = e.createObject("Player");
        p->transform().setPosition({0, -7.6f, 0});
        auto* player = p->addComponent<content::StandInPlayer>();
        p->addComponent<WaveWatcher>()->provider = holder;

        const engine::ObjectTemplate shell = content::enemyShellTemplate(config);
        holder->RegisterStage(0);
        for (int i = 0; i < enemies; ++i) {
            EnemyStats s = stats->statsList[size_t(i) % stats->statsList.size()];
            const bool attacking = i % 2 == 0;
            // Walkers creep so they walk for the whole run; attackers stand in range and hit
            // every 0.5 s for nothing, so the player lives forever.
            s.UpdateStats(0, attacking ? 0.5f : 5.f, s.MaxHp(), attacking ? 1.f : 0.0005f, s.Xp());
            const float x = -3.5f + 7.f * float(i % 12) / 11.f;
            const float y = attacking ? -5.7f : 0.5f + 0.3f * float(i / 12);
            engine::GameObject* o = container.instantiate(e, shell, {x, y, 0}, engine::Quat::identity());
            auto* enemy = o->getComponent<BaseEnemy>();
            enemy->Init(player, s, 0);
            BaseEnemy::SpawnedAmount += 1;
            holder->RegisterEnemy(*enemy, 0);
            enemy->TakeDamage(1); // its bar shows
        }
        for (int i = 0; i < 120; ++i)
            e.frame(kFrame);
    }
    ~Battle() {
        e.setInjector(nullptr);
        DamagePopUpSpawner::Instance.reset();
        BaseEnemy::SpawnedAmount = 0;
    }
};

void BM_BattleFrame_Update(benchmark::State& state) {
    Battle b(int(state.range(0)), false);
    for (auto _ : state)
        b.e.frame(kFrame);
    state.counters["enemies"] = double(state.range(0));
}
BENCHMARK(BM_BattleFrame_Update)->Arg(0)->Arg(10)->Arg(30)->Arg(60)->Arg(120)->Unit(benchmark::kMicrosecond);

// Update, draw list and painting it headless (software renderer, 540×960), as a rendered
// headless frame costs.
void BM_BattleFrame_UpdateAndHeadlessRender(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Battle b(int(state.range(0)), true);
    b.e.addModule(std::make_shared<engine::Screen>(540, 960));
    platform::SdlFrontEnd fe;
    platform::FrontEndOptions o;
    o.headless = true;
    fe.init(o);
    for (auto _ : state) {
        fe.pumpEvents(b.e);
        b.e.frame(kFrame);
        fe.present(b.e, engine::buildDrawList(b.e, {540, 960}));
    }
    fe.shutdown();
}
BENCHMARK(BM_BattleFrame_UpdateAndHeadlessRender)->Arg(0)->Arg(60)->Unit(benchmark::kMicrosecond);

// The enemies' own arithmetic, written by hand over plain structs: what an enemy must cost
// at the least.
struct PlainEnemy {
    float y, speed, period, timer;
    bool inRange;
    int attacks;
};

void BM_HandLoop60Enemies(benchmark::State& state) {
    std::vector<PlainEnemy> enemies(60);
    for (size_t i = 0; i < enemies.size(); ++i)
        enemies[i] = {i % 2 ? 0.5f : -5.7f, i % 2 ? 0.0005f : 1.f, 0.5f, 0, false, 0};
    const float playerY = -7.6f;
    double accumulator = 0;
    for (auto _ : state) {
        accumulator += kFrame;
        while (accumulator >= 0.02) {
            accumulator -= 0.02;
            for (auto& en : enemies) {
                if (en.inRange) continue;
                en.y = std::max(playerY, en.y - en.speed * 0.02f);
                en.inRange = en.y <= playerY + 2;
            }
        }
        for (auto& en : enemies) {
            en.timer += kFrame;
            if (en.timer >= en.period) {
                en.timer -= en.period;
                en.attacks += en.inRange;
            }
        }
        benchmark::DoNotOptimize(enemies.data());
    }
}
BENCHMARK(BM_HandLoop60Enemies)->Unit(benchmark::kMicrosecond);

} // namespace
