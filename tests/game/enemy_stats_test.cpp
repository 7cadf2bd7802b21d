// Looking kinds up by name, the private copy an enemy takes, and ordering the list by the
// number in each name.
#include <gtest/gtest.h>

#include "battle_fixture.h"

using namespace battle_testing;

TEST(EnemyStats, LookupIsExactAndTheFirstRecordWins) {
    EnemiesStatsContainer c;
    // Two records share the name slime_1. The lookup returns the one with 10, so the second can't
    // be reached by name.
    c.statsList = {testStats(10, 1, 1, 1, "slime_1"), testStats(20, 1, 1, 1, "slime_1"),
                   testStats(30, 1, 1, 1, "brute_2")};
    ASSERT_TRUE(c.GetStatByName("slime_1"));
    EXPECT_EQ(c.GetStatByName("slime_1")->MaxHp(), 10);
    EXPECT_EQ(c.GetStatByName("brute_2")->MaxHp(), 30);
    // Upper and lower case differ, and an unknown name gives null, so callers must check before
    // using the result.
    EXPECT_EQ(c.GetStatByName("Slime_1"), nullptr);
    EXPECT_EQ(c.GetStatByName(""), nullptr);
}

TEST(EnemyStats, TheEnemysCopyCarriesOnlyTheNumbers) {
    BattleFixture f;
    BaseEnemy& en = f.enemy(5, testStats(40, 2, 3, 9, "brute_2"));
    // Name, model and experience stay out of the copy. Taking a reward from Stats().Xp() would
    // give 0, so use XpForKill().
    EXPECT_EQ(en.Stats().Name(), "");
    EXPECT_FALSE(en.Stats().Model());
    EXPECT_EQ(en.Stats().Xp(), 0);
    EXPECT_EQ(en.Stats().MaxHp(), 40);
    EXPECT_EQ(en.XpForKill(), 9) << "the experience comes from the shared record";
}

TEST(EnemyStats, SortOrdersByTheNumberAfterTheUnderscoreKeepingTies) {
    EnemiesStatsContainer c;
    // As text, "10" would sort before "2"; here brute_10 comes last. slime_2 and bat_2 tie and
    // keep their order in the list.
    for (const char* n : {"brute_10", "slime_2", "bat_2", "imp_1"})
        c.statsList.push_back(testStats(1, 1, 1, 1, n));
    ASSERT_TRUE(c.Sort());
    std::vector<std::string> names;
    for (auto& s : c.statsList)
        names.push_back(s.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"imp_1", "slime_2", "bat_2", "brute_10"}));

    // No underscore, nothing after it, and no number after it: each makes the whole sort fail,
    // with the bad name in the message.
    for (const char* bad : {"ghost", "ghost_", "ghost_x"}) {
        EnemiesStatsContainer d;
        d.statsList = {testStats(1, 1, 1, 1, "slime_2"), testStats(1, 1, 1, 1, bad)};
        std::string problem;
        EXPECT_FALSE(d.Sort(&problem)) << bad;
        EXPECT_NE(problem.find(bad), std::string::npos);
        EXPECT_EQ(d.statsList[0].Name(), "slime_2") << "nothing moved";
    }
}
