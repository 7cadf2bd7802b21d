// The registry's targeting rules (which stage a magic aims at, wounded first), the current
// wave, the all-died test and the calls it refuses.
#include <gtest/gtest.h>

#include "battle_fixture.h"

using namespace battle_testing;

namespace {

// Describes one enemy of a case. The order within the list matters, because the expected results
// refer to it by index.
struct Spec {
    int stage;
    MagicClass claim;
    float predictedLoss; // subtracted from the predicted health (10)
    bool dead = false;   // died (by a hit no cast predicted) and not yet reported
};

struct TargetCase {
    const char* name;
    std::vector<Spec> enemies;
    MagicClass asking;
    std::vector<int> expected; // indexes into `enemies`
    int currentWaveStage;      // -1: empty
};

// GoogleTest finds this function by the argument's type and prints the case's name instead of the
// raw bytes of the structure.
void PrintTo(const TargetCase& c, std::ostream* os) {
    *os << c.name;
}

class Targeting : public testing::TestWithParam<TargetCase> {};

// Each case fills a registry from its list, asks once for one element and compares the exact
// targets, order included.
TEST_P(Targeting, ChoosesTheStageThenTheOpenEnemiesWoundedFirst) {
    const TargetCase& c = GetParam();
    BattleFixture f;
    std::vector<BaseEnemy*> all;
    for (const Spec& s : c.enemies) {
        BaseEnemy& en = f.enemy(5, testStats(10), s.stage, true);
        en.magicClass = s.claim;
        // Predicted health starts at 10, so a loss of 10 or 12 dooms the enemy while its real
        // health is still full. A loss of 3 makes it wounded.
        en.CountPredictedHealth(s.predictedLoss);
        // Kills without unregistering, so the registry still lists the enemy and has to skip it by
        // itself.
        if (s.dead) en.TakeDamage(10);
        all.push_back(&en);
    }
    std::vector<BaseEnemy*> expected;
    for (int i : c.expected)
        expected.push_back(all[size_t(i)]);
    EXPECT_EQ(f.holder->GetEnemies(c.asking), expected);
    const EnemyList& wave = f.holder->GetCurrentWave();
    // Compares addresses: the current wave must be the registry's own list for that stage and not
    // a copy with equal contents.
    if (c.currentWaveStage < 0)
        EXPECT_TRUE(wave.empty());
    else
        EXPECT_EQ(&wave, &f.holder->Stages().at(c.currentWaveStage));
}

// In these cases the stage is the lowest one with an enemy that is alive and not doomed, whoever
// has claimed it. Only then are targets taken from it: unclaimed enemies and those claimed by the
// asking element, and just the wounded if there are any. With {Fire, loss 0}, {None, loss 10} in
// stage 0 and Water asking, the first holds the stage but is claimed and the second is doomed. The
// answer is therefore empty, and stage 1 is not tried.
const MagicClass None = MagicClass::None, Fire = MagicClass::Fire, Water = MagicClass::Water;

INSTANTIATE_TEST_SUITE_P(
    Registry, Targeting,
    testing::Values(TargetCase{"empty registry", {}, Water, {}, -1},
                    TargetCase{"stage 0 all claimed by fire and doomed: stage 1 answers",
                               {{0, Fire, 10}, {0, Fire, 12}, {1, None, 0}},
                               Water,
                               {2},
                               1},
                    TargetCase{"stage 0 has a live fire target and a doomed open one: stage 0, empty",
                               {{0, Fire, 0}, {0, None, 10}, {1, None, 0}},
                               Water,
                               {},
                               0},
                    TargetCase{"of three open enemies the wounded one",
                               {{0, None, 0}, {0, None, 3}, {0, None, 0}},
                               Fire,
                               {1},
                               0},
                    TargetCase{"own claims stay open, doomed ones drop out",
                               {{0, Fire, 0}, {0, Water, 0}, {0, None, 10}},
                               Fire,
                               {0},
                               0},
                    TargetCase{"the dead are no targets, wounded or not",
                               {{0, None, 3, true}, {0, None, 0, true}, {0, None, 0}},
                               Fire,
                               {2},
                               0},
                    TargetCase{"a stage whose live enemies are all claimed by another element: none",
                               {{0, None, 0, true}, {0, Water, 0}, {1, None, 0}},
                               Fire,
                               {},
                               0}));

} // namespace

TEST(Registry, DeathCountsAtOnceForAllDiedBeforeTheEnemyIsUnregistered) {
    BattleFixture f;
    // An empty registry counts as all died, so a caller cannot tell "not started" from "finished"
    // by this call alone.
    EXPECT_TRUE(f.holder->AllEnemiesDied());
    BaseEnemy& a = f.enemy(5, testStats(10), 0, true);
    BaseEnemy& b = f.enemy(5, testStats(10), 1, true);
    EXPECT_FALSE(f.holder->AllEnemiesDied());
    // Death counts from the hit itself. The enemy stays in its stage's list until it is
    // unregistered.
    a.TakeDamage(10);
    EXPECT_FALSE(f.holder->AllEnemiesDied());
    b.TakeDamage(10);
    EXPECT_TRUE(f.holder->AllEnemiesDied());
    EXPECT_TRUE(f.holder->GetCurrentWave().empty()) << "no stage with a live target";
    f.holder->UnregisterEnemy(a);
    // The stage keeps its entry with an empty list. at() would throw if removing the last enemy
    // removed the stage as well.
    EXPECT_TRUE(f.holder->Stages().at(0).empty());
}

TEST(Registry, MisuseFailsTheCallAndChangesNothing) {
    BattleFixture f;
    BaseEnemy& a = f.enemy(5, testStats(10), 0, true);
    // Created without a stage, so the registry does not know this enemy.
    BaseEnemy& stray = f.enemy(5);
    // Three refusals: a stage that exists already, an enemy for stage 4, which was never
    // registered, and the removal of an unknown enemy.
    EXPECT_THROW(f.holder->RegisterStage(0), EnemyRegistryError);
    EXPECT_THROW(f.holder->RegisterEnemy(stray, 4), EnemyRegistryError);
    EXPECT_THROW(f.holder->UnregisterEnemy(stray), EnemyRegistryError);
    // A throw must leave nothing half done: stage 4 was not created along the way, and stage 0
    // still holds just its one enemy.
    ASSERT_EQ(f.holder->Stages().size(), 1u);
    ASSERT_EQ(f.holder->Stages().at(0).size(), 1u);
    EXPECT_TRUE(f.holder->Stages().at(0).front().refersTo(&a));
}
