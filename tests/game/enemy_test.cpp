// One enemy on the lane: walking to two units above the player, attacking at its period, and
// the statuses magics apply (freeze, stun, slow, push-back), also in combination and after
// death.
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "engine/animation/skeleton_animation.h"

using namespace battle_testing;

// Two units above the player is y = -4. The enemy covers 2 units per second, so a 0.02 s step
// moves it 0.04, which is why the arrival is checked within 0.05 and not exactly.
TEST(Enemy, WalksDownToTwoUnitsAboveThePlayerThenHitsAtItsPeriod) {
    BattleFixture f;
    BaseEnemy& en = f.enemy(0, testStats(10, 1.0f, 2.0f));
    f.runUntil([&] { return en.IsInAttackRange(); });
    EXPECT_NEAR(en.transform().position().y, -4, 0.05f);
    EXPECT_EQ(en.transform().position().x, 0);
    // Taken after arrival and compared exactly later, so even a tiny drift while it fights would
    // fail the test.
    const float y = en.transform().position().y;
    // Drops what was landed on the way in, so the count below covers just the next 3 s.
    f.player->hits.clear();
    f.run(3.0f);
    EXPECT_EQ(en.transform().position().y, y) << "stays in range";
    // A 1 s period gives three hits in 3 s. One more or less is accepted because the window does
    // not start at a fixed point of the period.
    EXPECT_NEAR(double(f.player->hits.size()), 3, 1);
    EXPECT_EQ(f.player->hits.front(), 5);
}

TEST(Enemy, SpawnedInsideTheRangeIsInRangeAfterItsFirstStep) {
    BattleFixture f;
    // y = -5 is already below the -4 limit, yet the flag is false until the enemy's own step has
    // measured the distance. Code that reads it right after a spawn gets false.
    BaseEnemy& en = f.enemy(-5);
    EXPECT_FALSE(en.IsInAttackRange());
    f.run(0.02f);
    EXPECT_TRUE(en.IsInAttackRange());
    const float y = en.transform().position().y;
    EXPECT_NEAR(y, -5, 0.05f);
    f.run(0.5f);
    EXPECT_EQ(en.transform().position().y, y);
}

TEST(Enemy, ADeadEnemyNeverAttacksAndStaysWhereItFell) {
    BattleFixture f;
    BaseEnemy& en = f.enemy(-5, testStats(10, 1.0f));
    f.run(0.5f); // in range; its first hit is due at 1 s
    en.Freeze(0.2f);
    // The damage equals its full health, so it dies with a freeze still running and an attack wait
    // under way.
    en.TakeDamage(10);
    const float y = en.transform().position().y;
    // Runs to 1.4 s, past the freeze's end at 0.7 s and the hit due at 1 s. Neither timer may wake
    // the dead enemy.
    f.run(0.9f);
    EXPECT_TRUE(f.player->hits.empty());
    EXPECT_EQ(en.transform().position().y, y);
    EXPECT_EQ(f.log.died, 1);
}

// A frozen or stunned enemy in reach holds its blow, also the one its running wait was about
// to land; released, it attacks again and looks it.
TEST(Enemy, FrozenOrStunnedInReachItDoesNotAttackAndReleasedItAttacksAgain) {
    // Both statuses stop the attack but differ in looks: a freeze switches to the idle animation,
    // while a stun disables the animation component in its current pose.
    for (bool stun : {false, true}) {
        SCOPED_TRACE(stun ? "stun" : "freeze");
        BattleFixture f;
        BaseEnemy& en = f.enemy(-5, f.animatedStats(10, 1.0f));
        engine::SkeletonAnimation* anim = en.Animation();
        ASSERT_TRUE(anim);
        // Just past the first hit at 1 s, so a new wait is running, due at about 2 s, when the
        // status begins.
        f.run(1.1f);
        ASSERT_EQ(f.player->hits.size(), 1u);
        EXPECT_EQ(anim->animationName(), EnemySkeletonAnimationKeys::FrontAttack);
        if (stun)
            en.Stun(3.0f);
        else
            en.Freeze(3.0f);
        // This takes the clock to 3.6 s, well past that wait, while the status holds until 4.1 s.
        f.run(2.5f); // the wait that was running ends while the status holds
        EXPECT_EQ(f.player->hits.size(), 1u);
        if (stun)
            EXPECT_FALSE(anim->enabled()) << "the pose holds";
        else
            EXPECT_EQ(anim->animationName(), EnemySkeletonAnimationKeys::FrontIdle);
        // Now 4.2 s, just after the release. The attack animation must be back before the next
        // blow has landed.
        f.run(0.6f);
        ASSERT_TRUE(en.Active());
        EXPECT_TRUE(anim->enabled());
        EXPECT_EQ(anim->animationName(), EnemySkeletonAnimationKeys::FrontAttack) << "it stands and fights";
        // Two seconds hold at least one full period of 1 s, wherever in them the attack restarts.
        // The count is therefore a lower bound.
        f.run(2.0f);
        EXPECT_GE(f.player->hits.size(), 2u) << "attacks again once released";
    }
}

// Released out of reach it walks; a push that ends while it is frozen leaves it looking frozen.
TEST(Enemy, ReleasedOrPushedItShowsWhatItDoes) {
    BattleFixture f;
    BaseEnemy& walker = f.enemy(5, f.animatedStats());
    BaseEnemy& pushed = f.enemy(3, f.animatedStats());
    f.run(0.1f);
    // The walker's stun ends at 0.6 s and its freeze would last until 2.1 s, so at the check at
    // 0.8 s the freeze has not run out by itself.
    walker.Stun(0.5f);
    pushed.Freeze(0.5f);
    walker.Freeze(2.0f);
    pushed.PushBack(1);
    f.run(0.7f); // the stun and the push have ended
    EXPECT_TRUE(walker.Active()) << "the first end releases";
    EXPECT_EQ(walker.Animation()->animationName(), EnemySkeletonAnimationKeys::FrontWalk);
    EXPECT_EQ(pushed.Animation()->animationName(), EnemySkeletonAnimationKeys::FrontWalk);
    // This time the freeze of 2 s outlasts the push, so the push's end must not switch the
    // animation back to walking.
    pushed.Freeze(2.0f);
    pushed.PushBack(1);
    f.run(0.7f);
    EXPECT_EQ(pushed.Animation()->animationName(), EnemySkeletonAnimationKeys::FrontIdle)
        << "frozen through the push's end";
}

TEST(Enemy, FreezeWhileStunnedTheFirstEndReleases) {
    BattleFixture f;
    BaseEnemy& en = f.enemy(5);
    en.Stun(1.0f);
    en.Freeze(3.0f);
    EXPECT_FALSE(en.Active());
    // At 1.1 s the freeze still has 1.9 s to go, so a release here can come only from the stun.
    f.run(1.1f);
    EXPECT_TRUE(en.Active()) << "the stun's end sets it going although the freeze runs";
    EXPECT_TRUE(en.CanBeStunned());
}

TEST(Enemy, RepeatedStunPushAndSlowAreIgnoredWhileOneRuns) {
    BattleFixture f;
    BaseEnemy& en = f.enemy(5, testStats(10, 1, 2.0f));
    en.Stun(1.0f);
    // Had this replaced or lengthened the first stun, the enemy would still be held at 1.1 s.
    en.Stun(5.0f);
    f.run(1.1f);
    EXPECT_TRUE(en.Active()) << "the second stun did not extend the first";

    // The first call takes the speed from 2 to 1. A second one that counted would give 0.5, and
    // the restoring step might then miss the original 2.
    en.SlowDown(1.0f);
    en.SlowDown(1.0f);
    EXPECT_FLOAT_EQ(en.MoveSpeed(), 1.0f) << "halved once";
    f.run(1.1f);
    EXPECT_FLOAT_EQ(en.MoveSpeed(), 2.0f);
    EXPECT_TRUE(en.CanBeSlowed());

    en.Freeze(10); // keep it still so only pushes move it
    const float y = en.transform().position().y;
    // The frozen enemy can still be pushed. Of the two pushes the first counts: y rises by 1, not
    // by 3 or by the sum of 4.
    en.PushBack(1.0f);
    en.PushBack(3.0f);
    f.run(0.7f);
    EXPECT_NEAR(en.transform().position().y, y + 1.0f, 1e-3f);
    EXPECT_TRUE(en.CanBePushed());
}

TEST(Enemy, APushOfAnEnemyInRangeWalksAgainOnlyIfThenOutOfRange) {
    struct Case {
        float force;
        bool walksAfter;
    };
    // From y = -5 a push of 0.5 ends at -4.5, still within reach of the limit at -4, while a push
    // of 3 ends at -2, out of reach.
    for (Case c : {Case{0.5f, false}, Case{3.0f, true}}) {
        SCOPED_TRACE(c.force);
        BattleFixture f;
        BaseEnemy& en = f.enemy(-5);
        f.run(0.1f);
        ASSERT_TRUE(en.IsInAttackRange());
        en.PushBack(c.force);
        // 0.3 s falls inside the push and 0.6 s after it, so the two checks see the flag before
        // and after it is measured again.
        f.run(0.3f);
        EXPECT_TRUE(en.IsInAttackRange()) << "the flag keeps its value during the push";
        f.run(0.3f);
        EXPECT_EQ(en.IsInAttackRange(), !c.walksAfter);
        const float y = en.transform().position().y;
        f.run(0.2f);
        EXPECT_EQ(en.transform().position().y < y, c.walksAfter);
    }
}

TEST(Enemy, PredictedHealthOnlyFalls) {
    BattleFixture f;
    BaseEnemy& en = f.enemy(5, testStats(10));
    // A negative amount would lift the prediction from 10 to 15. It is ignored, so the enemy does
    // not count as damaged either.
    en.CountPredictedHealth(-5);
    EXPECT_EQ(en.PredictedHealth(), 10);
    EXPECT_FALSE(en.IsDamaged());
    // 10 - 4 leaves 6, damaged but alive. The 50 then takes the prediction past zero, although no
    // real damage has been dealt.
    en.CountPredictedHealth(4);
    EXPECT_TRUE(en.IsDamaged());
    EXPECT_FALSE(en.IsGoingToDie());
    en.CountPredictedHealth(50);
    EXPECT_TRUE(en.IsGoingToDie());
}

TEST(Enemy, TheDeathReportComesAfterAFifthOfASecondOfRealTimeWithItsExperience) {
    BattleFixture f;
    struct Xp : IEventReceiver<EnemyDiedEvent> {
        // -1 cannot be mistaken for the 7 experience given below, so it shows that no report has
        // come yet.
        int xp = -1;
        BaseEnemy* who = nullptr;
        void OnEvent(EnemyDiedEvent e) override {
            xp = e.XpForKill;
            // The event carries a handle, read while the report is delivered. The dead enemy must
            // still exist then for it to resolve.
            who = e.KilledEnemy.get();
        }
    } got;
    f.bus->Register<EnemyDiedEvent>(&got);
    BaseEnemy& en = f.enemy(5, testStats(10, 1, 1, 7));
    // With game time stopped, a delay counted in scaled time would never end. The checks at 0.1 s
    // and 0.3 s of real time enclose the 0.2 s.
    f.e.setTimeScale(0);
    en.TakeDamage(10);
    f.run(0.1f);
    EXPECT_EQ(got.xp, -1);
    f.run(0.2f);
    EXPECT_EQ(got.xp, 7);
    EXPECT_EQ(got.who, &en);
}

TEST(Enemy, AHitFlashesTowardTheDamageColourAndBackOnGameTimeAlsoWhenDead) {
    BattleFixture f;
    f.e.skeletons().add(
        engine::SkeletonModelData{"test_enemy", {{EnemySkeletonAnimationKeys::FrontWalk, 1.f}}});
    EnemyStats stats(engine::ObjectTemplate("Model",
                                            [](engine::GameObject& root) {
                                                auto* a = root.addComponent<engine::SkeletonAnimation>(
                                                    root.engine().skeletons().find("test_enemy"));
                                                // Mid grey leaves room both ways: toward red, the
                                                // red channel can rise and the green can fall. White
                                                // could not show the rise.
                                                a->setTint({0.5f, 0.5f, 0.5f, 1});
                                            }),
                     "test_1");
    stats.UpdateStats(1, 1, 10, 0, 1);
    BaseEnemy& en = f.enemy(5, stats);
    en.damageColor = {1, 0, 0, 1};
    en.damageEffectDuration = 0.4f;
    engine::SkeletonAnimation* anim = en.Animation();
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->animationName(), EnemySkeletonAnimationKeys::FrontWalk);
    const engine::Color original = anim->tint();

    en.TakeDamage(10); // kills it: the flash still runs
    // Half of the 0.4 s effect, where the tint is clearly away from the original.
    f.run(0.2f);
    EXPECT_GT(anim->tint().r, original.r);
    EXPECT_LT(anim->tint().g, original.g);
    f.e.setTimeScale(0);
    const engine::Color held = anim->tint();
    // Longer than the whole effect, so a flash running on real time would be over by now.
    f.run(0.5f);
    EXPECT_EQ(anim->tint(), held) << "a paused game holds the flash";
    f.e.setTimeScale(1);
    // With the 0.2 s before the pause this makes 0.5 s of game time, past the 0.4 s. The exact
    // comparison requires the original tint itself, not one close to it.
    f.run(0.3f);
    EXPECT_EQ(anim->tint(), original);
}
