// The player's character: spins asked for only while an enemy of the current wave is within
// reach, each stopped symbol cast amount times after the gesture's wait (the reach is checked
// once, at the start), the attack's end handed to the last cast only, and the two endings
// that stop every pending cast and raise the reward once.
#include <gtest/gtest.h>

#include "magic_fixture.h"

#include "engine/animation/skeleton_animation.h"
#include "game/battle/player.h"
#include "game/battle/reward_holder.h"
#include "game/magic/slottable_magic.h"

using namespace magic_testing;

namespace {

// Finishes each cast on the spot by running the callback inside it, so a reel's end can be checked
// in the same frame as the last cast.
class RecordingMagic : public MagicBase {
public:
    using MagicBase::MagicBase;
    std::vector<double> times;      // game time of each cast
    std::vector<bool> withCallback; // whether it carried the attack's end
    void PerformAbility(engine::Transform*, IEnemyProvider*, std::function<void()> callback) override {
        times.push_back(engine().time().gameTime);
        withCallback.push_back(bool(callback));
        // Calling an empty std::function throws, and every cast of a series but the last arrives
        // with one.
        if (callback) callback();
    }
};

// Keeps the reel ids and reward amounts instead of bare counts, so one comparison checks how often
// an event came, what it carried and in which order.
struct Outcome : IEventReceiver<SpinReelEvent>,
                 IEventReceiver<MagicDestroyedEvent>,
                 IEventReceiver<LevelCompletedEvent>,
                 IEventReceiver<PlayerDiedEvent> {
    int spins = 0;
    std::vector<int> ended; // reel ids
    std::vector<int> victories, defeats;
    void OnEvent(SpinReelEvent) override { ++spins; }
    void OnEvent(MagicDestroyedEvent e) override { ended.push_back(e.reelId); }
    void OnEvent(LevelCompletedEvent e) override { victories.push_back(e.Money); }
    void OnEvent(PlayerDiedEvent e) override { defeats.push_back(e.Money); }
};

class PlayerFixture : public MagicFixture {
public:
    PlayerFixture() {
        bus->Register<SpinReelEvent>(&outcome);
        bus->Register<MagicDestroyedEvent>(&outcome);
        bus->Register<LevelCompletedEvent>(&outcome);
        bus->Register<PlayerDiedEvent>(&outcome);
        // Adds the skeleton only when the name is still free; an existing "hero" entry is left as
        // it is.
        if (!e.skeletons().find("hero"))
            e.skeletons().add({"hero",
                               {{PlayerAnimationName::IdleAnimation, 1},
                                {PlayerAnimationName::AttackAnimation, 0.5f},
                                {PlayerAnimationName::DeathAnimation, 0.5f},
                                {PlayerAnimationName::WinAnimation, 0.5f}}});
        engine::GameObject* o = e.createObject("Hero");
        o->transform().setPosition({0, -6, 0});
        // The object stays inactive until its health, reach and skeleton are set, so activation
        // never meets a half-filled Player.
        o->setActive(false);
        anim = o->addComponent<engine::SkeletonAnimation>(e.skeletons().find("hero"));
        hero = o->addComponent<Player>();
        hero->health = 50;
        hero->maxAttackDistance = 5;
        hero->skeletonAnimation = anim->handle<engine::SkeletonAnimation>();
        o->setActive(true);

        engine::GameObject* r = e.createObject("Rewards");
        auto* rewards = r->addComponent<RewardHolder>();
        // Equal minimum and maximum leave a single possible reward. Victory (7) and defeat (3)
        // differ, so the amount also tells which ending paid.
        rewards->minVictoryReward = rewards->maxVictoryReward = 7;
        rewards->minDefeatReward = rewards->maxDefeatReward = 3;

        engine::GameObject* d = e.createObject("Definition", &definitions->transform());
        magic = d->addComponent<RecordingMagic>(MagicClass::Water, ItemGrade::Rare, 10.f, 1);
        engine::GameObject* s = e.createObject("Symbol");
        symbol = s->addComponent<SlottableMagic>(magic->handle<MagicBase>());
        // Casts per attack; a test that wants a single cast lowers it before attacking.
        symbol->magicAmount = 3;
    }
    // Instance is static and would outlive this fixture's engine, so it is cleared before the next
    // test builds its own holder.
    ~PlayerFixture() { RewardHolder::Instance.reset(); }

    void attack(int reelId = 2) { bus->Raise(PlayerAttackEvent(symbol->handle<SlottableMagic>(), reelId)); }

    Outcome outcome;
    Player* hero = nullptr;
    engine::SkeletonAnimation* anim = nullptr;
    RecordingMagic* magic = nullptr;
    SlottableMagic* symbol = nullptr;
};

} // namespace

TEST(Player, AsksForSpinsOnlyWhileAnEnemyOfTheWaveIsWithinReach) {
    PlayerFixture f;
    // The hero stands at y = -6, so every height below is read against that line.
    BaseEnemy& far = f.foe(0, 0); // 6 above: out of a reach of 5
    f.run(0.2f);
    EXPECT_EQ(f.outcome.spins, 0);
    f.attack();
    // The reel's cooldown starts from this event, so an attack that casts nothing must still send
    // it.
    EXPECT_EQ(f.outcome.ended, std::vector<int>{2}) << "a reel that stops anyway ends at once";
    EXPECT_TRUE(f.magic->times.empty());
    // 4.5 above the hero, inside the reach of 5.
    far.transform().setPosition({0, -1.5f, 0});
    f.run(0.2f);
    // Nine requests in 0.2 s means one at least about every 0.022 s, so spins are asked for
    // continually and not once per arrival.
    EXPECT_GE(f.outcome.spins, 9) << "every physics step";
    // Three below the hero's line at -6. The counter is cleared next, so only requests made from
    // here on count.
    far.transform().setPosition({0, -9, 0});
    f.outcome.spins = 0;
    f.run(0.1f);
    EXPECT_GE(f.outcome.spins, 4) << "at or below the character's line counts as in reach";
}

TEST(Player, CastsAmountTimesFromHalfASecondTheLastCarryingTheEnd) {
    PlayerFixture f;
    BaseEnemy& foe = f.foe(0, -2);
    // Taken before the attack, so the cast times below are measured from the moment it was raised.
    const double start = f.e.time().gameTime;
    f.attack(4);
    // The enemy was 4 above the hero when the attack began and is now 11 above. A reach check
    // repeated before each cast would drop all three.
    foe.transform().setPosition({0, 5, 0}); // leaves the reach during the wait
    f.run(1.2f);
    // Stops the test on a wrong count, since the loop below indexes three entries.
    ASSERT_EQ(f.magic->times.size(), 3u) << "the reach is checked at the start only";
    // Half a second before the first cast, then 0.2 s between casts. The waits run one after
    // another, so lateness adds up: the third cast may be 3 × 0.021 = 0.063 s late.
    const double expected[] = {0.5, 0.7, 0.9};
    for (int i = 0; i < 3; ++i)
        // Each wait ends on the first frame at or past its time: up to a frame late each.
        EXPECT_NEAR(f.magic->times[size_t(i)] - start, expected[i], 0.021 * (i + 1)) << i;
    // If an earlier cast carried the end as well, the reel would be reported as finished more than
    // once.
    EXPECT_EQ(f.magic->withCallback, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(f.outcome.ended, std::vector<int>{4});
}

TEST(Player, ASecondAttackDuringTheGestureDoesNotRestartItAndBothCast) {
    PlayerFixture f;
    f.foe(0, -2);
    // One cast per attack, so the two casts counted below belong to two different attacks.
    f.symbol->magicAmount = 1;
    f.attack(0);
    f.run(0.3f);
    EXPECT_EQ(f.anim->animationName(), PlayerAnimationName::AttackAnimation);
    f.attack(1);
    f.run(0.1f);
    // 0.4 s have passed since the first attack and 0.1 s since the second; a restarted gesture
    // would stand near 0.1.
    EXPECT_GT(f.anim->trackTime(), 0.35f) << "not restarted";
    // Reaches 1.0 s. The casts are due at about 0.5 s and 0.3 + 0.5 = 0.8 s, so each attack keeps
    // its own wait although they share one gesture.
    f.run(0.6f);
    EXPECT_EQ(f.magic->times.size(), 2u);
    EXPECT_EQ(f.outcome.ended, (std::vector<int>{0, 1}));
    f.run(0.3f);
    EXPECT_EQ(f.anim->animationName(), PlayerAnimationName::IdleAnimation) << "a second of real time later";
}

TEST(Player, DeathDuringACastSeriesStopsTheRestAndPaysTheDefeatOnce) {
    PlayerFixture f;
    f.foe(0, -2);
    f.attack();
    // Falls between the first cast at 0.5 s and the second at 0.7 s, so two casts are still
    // pending when the hero dies.
    f.run(0.6f);
    ASSERT_EQ(f.magic->times.size(), 1u);
    // Damage equal to the whole health of 50 is enough to kill. The attack flag and the animation
    // are checked before another frame runs, so both must change inside TakeDamage.
    f.hero->TakeDamage(50);
    EXPECT_FALSE(f.hero->IsAttacking());
    EXPECT_EQ(f.anim->animationName(), PlayerAnimationName::DeathAnimation);
    f.run(1.8f);
    EXPECT_TRUE(f.outcome.defeats.empty()) << "1.9 s of game time";
    // Now 2.0 s after the death, past the 1.9 s wait and well past the times of the two cancelled
    // casts.
    f.run(0.2f);
    EXPECT_EQ(f.magic->times.size(), 1u);
    EXPECT_TRUE(f.outcome.ended.empty()) << "the cut series never ends its reel";
    EXPECT_EQ(f.outcome.defeats, std::vector<int>{3});
    f.outcome.spins = 0;
    // The enemy is still in reach, so only the death explains why no spin is requested and the
    // reel ends without a cast.
    f.attack(5);
    f.run(0.1f);
    EXPECT_EQ(f.outcome.spins, 0);
    EXPECT_EQ(f.outcome.ended, std::vector<int>{5});
}

TEST(Player, ARepeatedWinRestartsTheWaitAndOneVictoryFollows) {
    PlayerFixture f;
    f.foe(0, -2);
    f.bus->Raise(PlayerWinEvent());
    EXPECT_EQ(f.anim->animationName(), PlayerAnimationName::WinAnimation);
    EXPECT_FALSE(f.anim->playingLoop());
    f.run(1.5f);
    f.bus->Raise(PlayerWinEvent());
    // 3.0 s after the first win but only 1.5 s after the second. Had the first wait survived, its
    // victory would have come at 2.2 s.
    f.run(1.5f);
    EXPECT_TRUE(f.outcome.victories.empty()) << "the second win began a new 2.2 s wait";
    // 1.5 + 0.8 = 2.3 s after the second win, just past its 2.2 s wait.
    f.run(0.8f);
    EXPECT_EQ(f.outcome.victories, std::vector<int>{7});
    // Longer than a whole wait, so a second pending victory would show up here.
    f.run(3);
    EXPECT_EQ(f.outcome.victories.size(), 1u);
}

// The level's last kill during the defeat wait: the battle still ends in defeat.
TEST(Player, AWinAfterDeathChangesNothingAndTheDefeatFollows) {
    PlayerFixture f;
    f.hero->TakeDamage(50);
    f.run(1.0f);
    f.bus->Raise(PlayerWinEvent());
    EXPECT_EQ(f.anim->animationName(), PlayerAnimationName::DeathAnimation);
    // 2.0 s after the death but only 1.0 s after the win: a defeat wait that the win had restarted
    // or cancelled would have paid nothing yet.
    f.run(1.0f);
    EXPECT_EQ(f.outcome.defeats, std::vector<int>{3}) << "the defeat wait ran on";
    // Outlasts the 2.2 s victory wait, so a win that was merely delayed would be caught.
    f.run(3);
    EXPECT_TRUE(f.outcome.victories.empty());
}
