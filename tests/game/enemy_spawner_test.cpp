// Running a level: stage timing, empty stages, the pick among profiles, the saved level and
// its fallback, and what the last deaths raise.
#include <gtest/gtest.h>

#include <numeric>

#include "battle_fixture.h"
#include "engine/core/log.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"

using namespace battle_testing;
using namespace GameAssets::Scripts::Stages;

namespace {

// Each inner list is one stage, and its numbers are the amounts per profile: {{2, 2}, {1}} means
// four enemies of two kinds, then a single one.
StagesConfig level(const std::vector<std::vector<int>>& stages) {
    StagesConfig c;
    for (auto& amounts : stages) {
        StageProfile p;
        for (size_t i = 0; i < amounts.size(); ++i)
            p.enemyProfiles.push_back({i == 0 ? "slime_1" : "brute_2", amounts[i]});
        c.stages.push_back(p);
    }
    return c;
}

class SpawnerFixture : public BattleFixture {
public:
    // A saved level of -1 keeps the default.
    explicit SpawnerFixture(StagesConfig config, std::vector<int> thresholds = {100}, int savedLevel = -1) {
        // Written before the spawner exists, because the level is chosen while it starts up.
        if (savedLevel >= 0) Tesk::Saves::Int.at(Tesk::Key_Save::level)->Value(savedLevel);
        const float maxHp = 10;
        auto locations = std::make_shared<LocationsConfig>();
        locations->locations.push_back(LocationProfile{"", "", {std::move(config)}, {}});
        container.bindInstance(locations);
        auto stats = std::make_shared<EnemiesStatsContainer>();
        stats->statsList = {testStats(maxHp, 1, 0, 3, "slime_1"), testStats(maxHp, 1, 0, 3, "brute_2")};
        container.bindInstance(stats);
        container.bindInstance(std::make_shared<StageXpContainer>(StageXpContainer{std::move(thresholds)}));
        engine::GameObject* o = e.createObject("EnemySpawner");
        // The object stays inactive until all fields are set, so the spawner's startup code does
        // not run with half of its settings.
        o->setActive(false);
        o->transform().setPosition({0, 5, 0});
        spawner = o->addComponent<EnemySpawner>();
        spawner->stageSpawnDuration = 2;
        spawner->delayBetweenStages = 1;
        spawner->enemyTemplate = tpl;
        spawner->player = player->handle<DamageableEntity>();
        o->setActive(true);
    }
    std::vector<BaseEnemy*> enemies() const {
        return spawner->gameObject().getComponentsInChildren<BaseEnemy>();
    }
    // Gives 0 both for a stage that is not registered yet and for one without enemies. A test that
    // needs the difference must look at the number of stages.
    size_t registered(int stage) const {
        auto it = holder->Stages().find(stage);
        return it == holder->Stages().end() ? 0 : it->second.size();
    }
    void start() { bus->Raise(SlotGameStartSpawnEvent()); }
    EnemySpawner* spawner = nullptr;
};

} // namespace

// Four enemies over 2 s give a step of 0.5 s, so they appear at 0, 0.5, 1 and 1.5 s. The checks
// stand just before and just after such a moment.
TEST(EnemySpawner, SpreadsAStageOverItsDurationThenWaitsBeforeTheNext) {
    SpawnerFixture f(level({{2, 2}, {1}}));
    f.spawner->spawnHalfWidth = 1.5f; // the scene's lane
    f.start();
    EXPECT_EQ(f.enemies().size(), 1u) << "the first at once";
    f.run(0.49f);
    EXPECT_EQ(f.enemies().size(), 1u);
    f.run(0.02f);
    EXPECT_EQ(f.enemies().size(), 2u) << "every 2 s / 4";
    f.run(1.5f);
    EXPECT_EQ(f.enemies().size(), 4u);
    EXPECT_EQ(f.registered(1), 0u);
    // The last spawn is followed by a full delay, then the stage pause.
    f.run(0.9f);
    // At 2.91 s the next stage must not have begun: the last spawn at 1.5 s, its step of 0.5 s and
    // the pause of 1 s make 3 s.
    EXPECT_EQ(f.enemies().size(), 4u);
    f.run(0.2f);
    EXPECT_EQ(f.enemies().size(), 5u);
    EXPECT_EQ(f.registered(0), 4u);
    EXPECT_EQ(f.registered(1), 1u);
    for (BaseEnemy* en : f.enemies())
        EXPECT_LE(std::abs(en->transform().position().x), 1.5f) << "spread across the lane";
    EXPECT_EQ(f.enemies().back()->Priority, 1);
    // The counter belongs to the class and not to one spawner, so 5 is right only if it stood at
    // zero when this level began.
    EXPECT_EQ(BaseEnemy::SpawnedAmount, 5);
}

TEST(EnemySpawner, AStageOfNoEnemiesPassesAtOnceAndStaysEmpty) {
    SpawnerFixture f(level({{0, 0}, {1}}));
    f.start();
    // Already at stage 1 without any step: a stage with no enemies uses none of its 2 s duration.
    EXPECT_EQ(f.spawner->StagesControllerState()->SpawnStageIndex, 1);
    EXPECT_TRUE(f.enemies().empty());
    // Only the pause of 1 s between the stages is left to wait for.
    f.run(1.02f);
    EXPECT_EQ(f.enemies().size(), 1u);
    EXPECT_EQ(f.registered(0), 0u);
    // The empty stage is registered nevertheless, so stage numbers keep matching the
    // configuration.
    EXPECT_EQ(f.holder->Stages().size(), 2u);
}

// The pick is between profiles, not single enemies. With 1 and 9 left the first profile comes up
// half the time, where a pick among enemies would give a tenth.
TEST(EnemySpawner, EachPickIsUniformAmongProfilesWithEnemiesLeft) {
    engine::Random::seed(3);
    int first = 0;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        std::vector<int> remaining = {1, 9};
        first += EnemySpawner::ChooseEnemyIndex(remaining) == 0;
        // The function takes the chosen enemy out of the list it is given, so the sum drops from
        // 10 to 9.
        EXPECT_EQ(std::accumulate(remaining.begin(), remaining.end(), 0), 9);
    }
    EXPECT_NEAR(double(first) / n, 0.5, 0.04);
    // Used-up profiles are passed over, so the only index possible is 2.
    std::vector<int> remaining = {0, 0, 2};
    EXPECT_EQ(EnemySpawner::ChooseEnemyIndex(remaining), 2);
    EXPECT_EQ(remaining[2], 1);
}

TEST(EnemySpawner, TheLastTwoDeathsEachRaiseAWinAndAFullBarComesFirst) {
    SpawnerFixture f(level({{2}}), {6});
    f.start();
    // Two enemies over 2 s appear at 0 and 1 s, so both are there by now.
    f.run(2.1f);
    std::vector<BaseEnemy*> all = f.enemies();
    ASSERT_EQ(all.size(), 2u);
    // Worth 3 each: the second kill fills the bar of 6.
    all[0]->TakeDamage(10);
    f.run(0.1f);
    all[1]->TakeDamage(10);
    f.run(0.4f);
    // The second death fills the bar, and its "stage" entry must stand before the win, so the
    // player's last choice is not lost behind the end of the battle.
    EXPECT_EQ(f.log.order, (std::vector<std::string>{"died", "win", "died", "stage", "win"}));
    EXPECT_EQ(f.spawner->StagesControllerState()->Counter().DeadEnemies(), 2);
}

TEST(EnemySpawner, ASavedLevelOutsideTheConfigurationFallsBackToTheLastValidOne) {
    // The first amounts run from 1 to 5 and differ for each level, so the amount alone tells which
    // level was chosen.
    LocationsConfig config;
    config.locations = {LocationProfile{"", "", {level({{1}}), level({{2}})}, {}},
                        LocationProfile{"", "", {level({{3}}), level({{4}}), level({{5}})}, {}}};
    struct Case {
        int location, level;
        int expectedFirstAmount;
        bool fellBack;
    };
    // A bad level falls back to the last one of its own location: location 0 with level 7 gives
    // amount 2. A bad location falls back to the last level of the last location, amount 5.
    // Negative numbers are treated like those that are too high.
    for (Case c : {Case{0, 1, 2, false}, Case{1, 2, 5, false}, Case{0, 7, 2, true}, Case{5, 0, 5, true},
                   Case{-1, 0, 5, true}, Case{1, -3, 5, true}}) {
        bool fellBack = false;
        const StagesConfig* chosen = EnemySpawner::ChooseLevel(config, c.location, c.level, &fellBack);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->stages[0].enemyProfiles[0].amount, c.expectedFirstAmount)
            << c.location << "/" << c.level;
        EXPECT_EQ(fellBack, c.fellBack);
    }
    // Without any location there is no level to fall back to, so callers have to handle null.
    EXPECT_EQ(EnemySpawner::ChooseLevel(LocationsConfig{}, 0, 0), nullptr);
}

TEST(EnemySpawner, PlaysTheSavedLevelAndTheLabelFollowsDeaths) {
    // Capturing starts before the fixture is built, because the warning is logged while the
    // spawner starts up.
    engine::log::Capture capture(engine::log::Level::Warning);
    SpawnerFixture f(level({{1}, {1}}), {100}, 9); // outside the one level: that one is played
    EXPECT_TRUE(
        capture.contains("EnemySpawner: saved location 0 level 9 is not in the configuration; playing the "
                         "last valid level"));
    f.start();
    // A stage of one enemy still takes its full 2 s, and with the pause of 1 s the second stage
    // begins at 3 s.
    f.run(3.1f);
    ASSERT_EQ(f.enemies().size(), 2u);
    f.enemies()[0]->TakeDamage(10);
    f.run(0.3f);
    EXPECT_EQ(f.log.wins, 0);
    EXPECT_EQ(f.spawner->StagesControllerState()->Counter().GetStageNumber(), 1);
}
