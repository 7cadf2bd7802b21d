// The battle speed multiplies game time while the battle is on; a pause still stops it, real
// time keeps its pace, the choice is kept in the preferences, and leaving the battle puts the
// speed back to 1.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/prefs/memory_file_store.h"
#include "engine/prefs/preferences.h"
#include "game/battle/battle_speed.h"

namespace {

using GameAssets::Scripts::BattleSpeed;

class BattleSpeedTest : public testing::Test {
protected:
    std::shared_ptr<engine::MemoryFileStore> store = std::make_shared<engine::MemoryFileStore>();
    void SetUp() override {
        engine::Preferences::openShared(store, "/data");
        BattleSpeed::SetRunSpeed(std::nullopt);
    }
    void TearDown() override {
        BattleSpeed::SetRunSpeed(std::nullopt);
        engine::Preferences::closeShared();
    }
};

TEST_F(BattleSpeedTest, ScalesGameTimeUnderThePauseAndKeepsTheChoice) {
    engine::Engine e;
    engine::GameObject* o = e.createObject("BattleSpeedButton");
    auto* speed = o->addComponent<BattleSpeed>();
    e.frame(0.1f);
    EXPECT_EQ(speed->Current(), 1);

    speed->Next();
    speed->Next();
    EXPECT_EQ(speed->Current(), 3);
    EXPECT_EQ(engine::Preferences::shared().getInt(BattleSpeed::kPreferenceKey), 3);
    const double game = e.time().gameTime, real = e.time().realTime;
    e.frame(0.1f);
    EXPECT_NEAR(e.time().gameTime - game, 0.3, 1e-6);
    EXPECT_NEAR(e.time().realTime - real, 0.1, 1e-6);

    // Paused (a choice, the options, a result panel): stopped at any speed; resumed: x3 again.
    e.setTimeScale(0);
    e.frame(0.1f);
    EXPECT_NEAR(e.time().gameTime - game, 0.3, 1e-6);
    e.setTimeScale(1);
    e.frame(0.1f);
    EXPECT_NEAR(e.time().gameTime - game, 0.6, 1e-6);

    // After the fastest, x1; leaving the battle puts the engine back to 1.
    speed->Next();
    EXPECT_EQ(e.gameSpeed(), 1.f);
    speed->Next();
    EXPECT_EQ(e.gameSpeed(), 2.f);
    o->destroy();
    e.frame(0.1f);
    EXPECT_EQ(e.gameSpeed(), 1.f);

    // The next battle starts at the stored speed; one given for the run goes over it.
    EXPECT_EQ(BattleSpeed::Stored(), 2);
    BattleSpeed::SetRunSpeed(3);
    auto* next = e.createObject("BattleSpeedButton")->addComponent<BattleSpeed>();
    e.frame(0.1f);
    EXPECT_EQ(next->Current(), 3);
    EXPECT_EQ(e.gameSpeed(), 3.f);
}

TEST_F(BattleSpeedTest, AStoredValueOutOfRangeMeansOne) {
    for (int stored : {0, 4, -2}) {
        engine::Preferences::shared().setInt(BattleSpeed::kPreferenceKey, stored);
        EXPECT_EQ(BattleSpeed::Stored(), 1) << stored;
    }
}

} // namespace
