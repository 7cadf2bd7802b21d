// The battle's end: the reward drawn from its range, the victory panel moving the saved
// progress on (and leaving the very last level), the panels opening over the paused battle,
// and the exit's switch of the menu tutorial.
#include <gtest/gtest.h>

#include "test_saves.h"

#include "engine/assets/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/di/container.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"
#include "game/audio/audio_controller.h"
#include "game/battle/player.h"
#include "game/battle/result_panels.h"
#include "game/battle/reward_holder.h"
#include "game/battle/stages.h"
#include "game/composition/project_installers/event_bus_installer.h"
#include "game/composition/project_installers/wallet_installer.h"

using namespace GameAssets::Scripts;
using Tesk::Key_Save;

namespace {

// The first location's last level has index 2 and the second's has index 1. The expected values in
// the tests below rest on these sizes, so changing a count here changes where a step crosses into
// the next location or stops.
Stages::LocationsConfig twoLocations() {
    Stages::LocationsConfig c;
    c.locations.resize(2);
    c.locations[0].levels.resize(3);
    c.locations[1].levels.resize(2);
    return c;
}

int savedInt(const std::string& key) {
    return Tesk::Saves::Int.at(key)->Value();
}

// Gives the test a public way into OnClick, so an exit can be pressed without a canvas or pointer
// input.
class TestExit : public Exit {
public:
    void click() { OnClick(); }
};

} // namespace

// The victory range is half-open: bounds of 10 and 12 may give 10 or 11, never 12.
TEST(RewardHolder, DrawsFromTheLowerBoundUpToButNotTheUpper) {
    engine::Engine e;
    auto* r = e.createObject("R")->addComponent<RewardHolder>();
    r->minVictoryReward = 10;
    r->maxVictoryReward = 12;
    // Equal bounds would make a half-open range empty, yet the draw must still give the bound
    // itself, here 4.
    r->minDefeatReward = r->maxDefeatReward = 4;
    std::set<int> seen;
    // With only two possible values, 200 draws make it practically certain that both turn up, so
    // the exact comparison of the set below does not depend on luck.
    for (int i = 0; i < 200; ++i)
        seen.insert(r->GetVictoryReward());
    EXPECT_EQ(seen, (std::set<int>{10, 11}));
    EXPECT_EQ(r->GetDefeatReward(), 4);
    // Instance is static and outlasts this test's engine, so it is cleared to keep a later test
    // from finding this holder.
    RewardHolder::Instance.reset();
}

TEST(VictoryPanel, AdvancesTheSavedLevelWithinAndAcrossLocations) {
    struct Case {
        // Level 0 of location 0 just steps to level 1. Level 2 is the last of three, so the
        // location becomes 1 and the level restarts at 0. Location 1, level 1 is the end of the
        // config and stays where it is.
        int location, level, nextLocation, nextLevel;
    } cases[] = {{0, 0, 0, 1}, {0, 2, 1, 0}, {1, 0, 1, 1}, {1, 1, 1, 1}};
    TestSaves saves;
    const Stages::LocationsConfig config = twoLocations();
    for (const Case& c : cases) {
        // Both keys are written in each round, so no case starts from what the previous one left
        // behind.
        Tesk::Saves::Int.at(Key_Save::location)->Value(c.location);
        Tesk::Saves::Int.at(Key_Save::level)->Value(c.level);
        VictoryPanel::AdvanceSavedLevel(config);
        EXPECT_EQ(savedInt(Key_Save::location), c.nextLocation) << c.location << "/" << c.level;
        EXPECT_EQ(savedInt(Key_Save::level), c.nextLevel) << c.location << "/" << c.level;
    }
}

TEST(VictoryPanel, OpensOverThePausedBattleWithTheMoneyAfterAdvancing) {
    TestSaves saves;
    auto bus = std::make_shared<EventBusSystem::EventBus>();
    auto locations = std::make_shared<Stages::LocationsConfig>(twoLocations());
    engine::Container container;
    container.bindInstance(bus);
    container.bindInstance(locations);
    container.start();
    engine::Engine e;
    e.setInjector(&container);
    engine::GameObject* root = e.createObject("VictoryPanel");
    // The root stays inactive until the panel's handles are filled in, so the panel does not come
    // alive with its image, text and content still unset.
    root->setActive(false);
    engine::GameObject* background = e.createObject("Background", &root->transform());
    engine::GameObject* content = e.createObject("Content", &background->transform());
    auto* text = content->addComponent<engine::Text>("");
    auto* panel = root->addComponent<VictoryPanel>();
    panel->backgroundImage = background->addComponent<engine::Image>()->handle<engine::Image>();
    panel->rewardText = text->handle<engine::Text>();
    panel->contentHolder = content->handle();
    root->setActive(true);
    e.frame(0.02f);
    EXPECT_FALSE(panel->IsOpen()) << "hidden from the start";

    // Game time stands still from here on, so whatever moves in the frames below must be running
    // on real time.
    e.setTimeScale(0);
    // No frame runs between the event and the next checks: the panel has to open, write the reward
    // and advance the save within the Raise call. The content is then still at its starting scale
    // of 0.1.
    bus->Raise(EventBusSystem::LevelCompletedEvent(125));
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(text->text(), "125");
    EXPECT_EQ(savedInt(Key_Save::level), 1);
    EXPECT_NEAR(content->transform().localScale().x, 0.1f, 1e-6f);
    // 60 frames of 0.02 make 1.2 seconds of real time, enough for the content to reach full size
    // and the background its final alpha of 220/255, about 0.86.
    for (int i = 0; i < 60; ++i)
        e.frame(0.02f);
    EXPECT_NEAR(content->transform().localScale().x, 1, 1e-4f) << "on real time";
    EXPECT_NEAR(panel->backgroundImage->color().a, 220 / 255.f, 1e-4f);
    e.setInjector(nullptr);
}

TEST(VictoryPanel, TheRewardAndTheNextLevelReachTheDiskAsOneCommit) {
    TestSaves saves;
    engine::Container container;
    Composition::ProjectInstallers::EventBusInstaller().InstallBindings(container);
    Composition::ProjectInstallers::WalletInstaller().InstallBindings(container);
    container.bindInstance(std::make_shared<Stages::LocationsConfig>(twoLocations()));
    container.start();
    engine::Engine e;
    e.setInjector(&container);
    e.createObject("VictoryPanel")->addComponent<VictoryPanel>();
    e.createObject("Hero")->addComponent<Player>();
    auto* rewards = e.createObject("Rewards")->addComponent<RewardHolder>();
    // Equal bounds take the chance out of the draw, so the saved money can be compared with
    // exactly 120.
    rewards->minVictoryReward = rewards->maxVictoryReward = 120;
    e.frame(0.02f);

    // Counted after the setup and its first frame, so that only commits caused by the win are
    // measured.
    const int before = saves.commits();
    // The test raises only the win. The reward and the move to the next level must follow from it
    // through the components on the shared bus, within the 3 seconds of frames below.
    container.resolve<EventBusSystem::EventBus>().Raise(EventBusSystem::PlayerWinEvent());
    for (int i = 0; i < 150; ++i)
        e.frame(0.02f);
    EXPECT_EQ(savedInt(Key_Save::money_amount()), 120);
    EXPECT_EQ(savedInt(Key_Save::level), 1);
    // A second commit would mean the money and the level reached the disk separately, and a stop
    // between the two would keep one without the other.
    EXPECT_EQ(saves.commits(), before + 1);
    // Comparing the committed data with the data in memory also shows that no change is still
    // waiting to be written.
    EXPECT_EQ(saves.committed(), Tesk::Saves::Data::Get()) << "the money with the level it opened";
    e.setInjector(nullptr);
    container.dispose();
    RewardHolder::Instance.reset();
}

TEST(Exit, AfterAFirstBattleThatWonMoneyTheTutorialMovesToUpgrades) {
    struct Case {
        bool playTutorial;
        int money;
        // Only the first case has both the tutorial running and money to spend, so only it hands
        // over to the upgrade tutorial. With 0 money the play tutorial stays on, and with it
        // already off 40 money switches nothing on.
        bool playAfter, upgradeAfter;
    } cases[] = {{true, 40, false, true}, {true, 0, true, false}, {false, 40, false, false}};
    for (const Case& c : cases) {
        TestSaves saves;
        Tesk::Saves::Bool.at(Key_Save::play_tutorial())->Value(c.playTutorial);
        Tesk::Saves::Bool.at(Key_Save::upgrade_tutorial())->Value(false);
        Tesk::Saves::Int.at(Key_Save::money_amount())->Value(c.money);
        engine::Engine e;
        // An empty scene gives the exit a target. No frame follows the click, so the test sees the
        // load pending rather than done.
        e.registerScene(1, "menu", [](engine::Engine&) {});
        // Starts paused, as under a result panel, so the check for 1 below proves that the exit
        // lifts the pause.
        e.setTimeScale(0);
        auto* exit = e.createObject("Exit")->addComponent<TestExit>();
        exit->click();
        EXPECT_EQ(Tesk::Saves::Bool.at(Key_Save::play_tutorial())->Value(), c.playAfter) << c.money;
        EXPECT_EQ(Tesk::Saves::Bool.at(Key_Save::upgrade_tutorial())->Value(), c.upgradeAfter) << c.money;
        EXPECT_EQ(e.timeScale(), 1);
        EXPECT_TRUE(e.sceneLoadPending());
    }
}

// At the battle's end its music goes, the panel's jingle plays, and the panel's own music
// takes over when the jingle is over and goes on looping while the battle stays paused.
TEST(ResultPanel, TheBattleMusicGivesWayToTheJingleThenThePanelsMusicLoops) {
    TestSaves saves;
    engine::Engine e;
    auto speaker = [&](const char* name, float seconds, bool loop) {
        engine::AudioClipData d;
        d.name = std::string("test/") + name;
        // The number of samples is the length in seconds times the sample rate, which sets how
        // long the clip plays: 0.5 gives a half-second jingle.
        d.samples.assign(size_t(seconds * float(d.sampleRate)), 0.1f);
        engine::GameObject* o = e.createObject(name);
        // The object is inactive during setup, so the controller first becomes active with its
        // source, clip and loop flag in place.
        o->setActive(false);
        auto* source = o->addComponent<engine::AudioSource>(e.clips().add(std::move(d)));
        source->setLoop(loop);
        auto* c = o->addComponent<Audio::AudioController>();
        o->setActive(true);
        return c;
    };
    Audio::AudioController* fight = speaker("fight", 5, true);
    Audio::AudioController* jingle = speaker("jingle", 0.5f, false);
    Audio::AudioController* music = speaker("music", 2, true);
    fight->PlayAudio();
    auto* panel = e.createObject("Panel")->addComponent<DefeatPanel>();
    panel->fightMusicController = fight->handle<Audio::AudioController>();
    panel->jingleController = jingle->handle<Audio::AudioController>();
    panel->resultPanelMusicController = music->handle<Audio::AudioController>();
    e.frame(0.02f);

    panel->PlaySound();
    e.setTimeScale(0);
    e.frame(0.02f);
    // The check goes through the handle because the object behind the raw fight pointer is gone by
    // now; that pointer must not be used from here on.
    EXPECT_FALSE(panel->fightMusicController.get()) << "the battle music is gone";
    EXPECT_TRUE(jingle->audioSource->isPlaying());
    EXPECT_FALSE(music->audioSource->isPlaying()) << "not over the jingle";
    // With the frame above this makes 31 × 0.02 = 0.62 seconds, past the 0.5 second jingle.
    for (int i = 0; i < 30; ++i) // past the jingle's end, on real time
        e.frame(0.02f);
    EXPECT_FALSE(jingle->audioSource->isPlaying());
    EXPECT_TRUE(music->audioSource->isPlaying());
    // 150 frames make 3 seconds against a 2 second clip, so a source that did not loop would have
    // fallen silent.
    for (int i = 0; i < 150; ++i) // longer than the music's clip
        e.frame(0.02f);
    EXPECT_TRUE(music->audioSource->isPlaying()) << "it loops";
}
