// What the concrete magics add to their deliveries: the rare fireball's splash, the status
// effects of the rare arrows and waves, the ice wall's slow, the fire ray's line, and the
// lightning strike and chain.
#include <gtest/gtest.h>

#include "magic_fixture.h"

#include "engine/effects/lightning_bolt.h"
#include "engine/effects/particle_effect.h"
#include "game/magic/air_magics.h"
#include "game/magic/fire_magics.h"
#include "game/magic/lightning_magics.h"
#include "game/magic/water_magics.h"

using namespace magic_testing;

namespace {

// Gives the chain a plain object to copy for each strike, so the bolts can be counted and their
// ends read.
engine::ObjectTemplate boltTemplate() {
    return engine::ObjectTemplate(
        "Bolt", [](engine::GameObject& root) { root.addComponent<engine::LightningBolt>(); });
}

} // namespace

TEST(FireballRare, SplashesEveryOtherEnemyAroundItsTargetButNotTheTargetAgain) {
    MagicFixture f;
    auto& magic = f.definition<Fire::FireballRare>([](auto& m, auto&) {
        m.speed = 20;
        // The neighbour stands 1.2 units from the target, inside the radius, and the far enemy 3
        // units away, outside it. The target at 90 rather than 80 shows that the splash leaves it
        // out.
        m.radius = 1.5f;
    });
    BaseEnemy& target = f.foe(0, 2);
    BaseEnemy& near = f.foe(1.2f, 2, 1);
    BaseEnemy& far = f.foe(0, 5, 1);
    f.cast(magic);
    f.runUntil([&] { return f.ended > 0; });
    EXPECT_EQ(target.CurrentHealth(), 90);
    EXPECT_EQ(near.CurrentHealth(), 90);
    EXPECT_EQ(far.CurrentHealth(), 100);
}

TEST(SingleTargetEffects, TheRareFormsFreezeAndPushBack) {
    {
        MagicFixture f;
        auto& magic = f.definition<Water::IceArrowRare>([](auto& m, auto&) { m.freezeTime = 1; });
        // It has no move speed of its own, so being active or not is the sign of the freeze.
        BaseEnemy& target = f.foe(0, 0);
        f.cast(magic);
        f.runUntil([&] { return f.ended > 0; });
        EXPECT_FALSE(target.Active()) << "frozen";
        f.run(1.1f);
        EXPECT_TRUE(target.Active());
    }
    {
        MagicFixture f;
        auto& magic = f.definition<Air::AirWaveRare>([](auto& m, auto&) { m.pushForce = 2; });
        BaseEnemy& target = f.foe(0, 0);
        f.cast(magic);
        f.runUntil([&] { return f.ended > 0; });
        // The push moves the enemy over time, so the test waits for its end. From y = 0 a force of
        // 2 takes it to y = 2.
        f.run(0.6f);
        EXPECT_NEAR(target.transform().position().y, 2, 0.05f) << "pushed up the lane";
    }
}

TEST(IceWall, SlowsForTheWallsWholeLifetimeAfterTheDelay) {
    MagicFixture f;
    auto& magic = f.definition<Water::IceWall>([](auto& m, engine::GameObject& root) {
        // Four units wide, so the wall reaches 2 units to each side and also covers the neighbour
        // at x = 1.5.
        root.transform().setLocalScale({4, 1, 1});
        engine::ParticleSettings s;
        s.startLifetime = 1.5f;
        m.particle = root.addComponent<engine::ParticleEffect>(s)->template handle<engine::ParticleEffect>();
        m.delayBeforeDamage = 0.2f;
    });
    BaseEnemy& target = f.foe(0, 1, 0, 100, 1);
    BaseEnemy& beside = f.foe(1.5f, 1, 1, 100, 1);
    f.cast(magic);
    f.run(0.3f);
    EXPECT_EQ(target.CurrentHealth(), 90);
    EXPECT_EQ(beside.CurrentHealth(), 90);
    EXPECT_FALSE(beside.CanBeSlowed());
    // About 1.7 s in, the wall's 1.5 s are over, yet the slow still holds: it began with the
    // strike after 0.2 s and lasts the full 1.5 s from there, not just the rest of the wall's
    // life.
    f.run(1.4f);
    EXPECT_FALSE(target.CanBeSlowed()) << "still slowed: the definition's own time is 0";
    f.run(0.2f);
    EXPECT_TRUE(target.CanBeSlowed());
}

TEST(FireRay, BurnsAlongItsLineUpTheLane) {
    MagicFixture f;
    auto& magic = f.definition<Fire::FireRay>([](auto& m, engine::GameObject& root) {
        engine::ParticleSettings s;
        s.startLifetime = 1;
        m.particle = root.addComponent<engine::ParticleEffect>(s)->template handle<engine::ParticleEffect>();
        m.delayBeforeDamage = 0.1f;
        // From the target at y = 0 the ray ends at 5. The box of the enemy at 4 starts at 3.5 and
        // is met, the one at 7 starts at 6.5 and is not, and the enemy at -3 lies behind the
        // start.
        m.rayLength = 5;
    });
    BaseEnemy& target = f.foe(0, 0);
    BaseEnemy& behind = f.foe(0, 4, 1);
    BaseEnemy& beyond = f.foe(0, 7, 1);
    BaseEnemy& below = f.foe(0, -3, 1);
    f.cast(magic);
    f.run(0.2f);
    EXPECT_EQ(behind.CurrentHealth(), 90);
    EXPECT_EQ(beyond.CurrentHealth(), 100);
    EXPECT_EQ(below.CurrentHealth(), 100);
    (void)target; // the ray starts inside the target's box, which a ray does not report
}

TEST(Lightning, StrikesAtOnceAndEndsAfterHalfASecond) {
    MagicFixture f;
    auto& magic = f.definition<Lightning::Lightning>();
    BaseEnemy& target = f.foe(1, 3);
    f.cast(magic);
    // Checked with no frame in between, so the damage must be dealt inside the cast itself. Only
    // the end of the attack waits.
    EXPECT_EQ(target.CurrentHealth(), 90);
    auto live = f.live<Lightning::Lightning>();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->transform().position().x, 1);
    // 0.45 s and then 0.55 s enclose the half second after which the attack ends.
    f.run(0.45f);
    EXPECT_EQ(f.ended, 0);
    f.run(0.1f);
    EXPECT_EQ(f.ended, 1);
}

TEST(ChainedLightning, OneCandidateIsStruckOnceAndTheChainEndsAfterOneDelay) {
    MagicFixture f;
    auto& magic = f.definition<Lightning::ChainedLightning>([](auto& m, auto&) {
        m.delayBetweenStrikes = 0.3f;
        m.lightning = boltTemplate();
    });
    BaseEnemy& only = f.foe(0, 2);
    f.cast(magic);
    // The chain does not return to an enemy to fill its strikes, so a lone candidate loses 10
    // once.
    EXPECT_EQ(only.CurrentHealth(), 90);
    auto bolts = f.live<engine::LightningBolt>();
    ASSERT_EQ(bolts.size(), 1u);
    EXPECT_EQ(bolts[0]->start().y, -5) << "from the attack point";
    EXPECT_EQ(bolts[0]->end().y, 2);
    // 0.28 s and then 0.32 s enclose the one delay of 0.3 s. The chain waits after its last strike
    // too, which keeps the bolt visible for a while.
    f.run(0.28f);
    EXPECT_EQ(f.ended, 0);
    f.run(0.04f);
    EXPECT_EQ(f.ended, 1);
    EXPECT_TRUE(f.live<engine::LightningBolt>().empty()) << "the bolts go with the chain";
}

TEST(ChainedLightning, FiveOfOneStageTheRandomStartThenTheTwoNearestToIt) {
    // The start is drawn at random, so several seeds are tried to cover different places in the
    // row.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        MagicFixture f;
        auto& magic = f.definition<Lightning::ChainedLightning>([](auto& m, auto&) {
            m.delayBetweenStrikes = 0.1f;
            m.lightning = boltTemplate();
        });
        std::vector<BaseEnemy*> foes;
        // Spaced by 2. Starting from the end at -4 the nearest are 2 and 4 units away, from the
        // middle both are 2 away, which gives the limits of 2 and 4 below.
        for (float x : {-4.f, -2.f, 0.f, 2.f, 4.f})
            foes.push_back(&f.foe(x, 2));
        engine::Random::seed(seed);
        // GetTargets is called without a cast, which would have worked out the damage, so it is
        // set by hand. Each claim then lowers the predicted health from 100 to 90.
        magic.Damage = 10;
        const std::vector<BaseEnemy*> targets = magic.GetTargets(f.holder);
        ASSERT_EQ(targets.size(), 3u);
        const float start = targets[0]->transform().position().x;
        EXPECT_LE(std::fabs(targets[1]->transform().position().x - start), 2.f);
        EXPECT_LE(std::fabs(targets[2]->transform().position().x - start), 4.f);
        EXPECT_LE(std::fabs(targets[1]->transform().position().x - start),
                  std::fabs(targets[2]->transform().position().x - start));
        for (BaseEnemy* t : targets)
            EXPECT_EQ(t->PredictedHealth(), 90) << "claimed";
    }
}

TEST(ChainedLightning, ATargetGoneBeforeItsTurnIsSkippedWithoutAWait) {
    MagicFixture f;
    auto& magic = f.definition<Lightning::ChainedLightning>([](auto& m, auto&) {
        m.delayBetweenStrikes = 0.3f;
        m.lightning = boltTemplate();
    });
    f.foe(0, 2);
    f.foe(1, 2);
    f.foe(2.5f, 2);
    engine::Random::seed(3);
    std::vector<BaseEnemy*> order = magic.GetTargets(f.holder);
    // Stops here if fewer than three were chosen, since the steps below index the second and
    // third.
    ASSERT_EQ(order.size(), 3u);
    // Same draw again for the cast.
    engine::Random::seed(3);
    f.cast(magic);
    // The first was struck inside the cast and the second is due after 0.3 s, so it disappears
    // while the chain waits.
    order[1]->gameObject().destroy();
    // Just one delay has passed. If the missing enemy cost a wait of its own, the third would be
    // struck at 0.6 s and there would be one bolt here.
    f.run(0.32f);
    auto bolts = f.live<engine::LightningBolt>();
    ASSERT_EQ(bolts.size(), 2u) << "the second was skipped at once and the third struck";
    EXPECT_EQ(bolts[1]->start().x, order[0]->transform().position().x) << "from the last enemy struck";
    EXPECT_EQ(order[2]->CurrentHealth(), 90);
    // 0.68 s in all, past the two delays of 0.3 s. A third delay for the skipped enemy would keep
    // the attack going until 0.9 s.
    f.run(0.36f);
    EXPECT_EQ(f.ended, 1) << "two strikes, two delays";
}
