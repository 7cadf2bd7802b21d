/*
 * Runs PauseController inside a real engine with a real event bus and checks when the time scale
 * becomes 0 or 1. A test usually builds a PauseRig, loads a scene or raises a bus event, then
 * reads timeScale() and the two counters that the rig's listeners fill. OnGamePaused and
 * OnGameResumed belong to the class rather than to one controller, so a listener left connected
 * would outlive its rig and be called by a later test. The last tests destroy the containers early
 * or build their own engines, to show which engine a controller reaches and for how long.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/di/scene_containers.h"
#include "game/composition/project_installers/event_bus_installer.h"
#include "game/composition/project_installers/pause_installer.h"
#include "game/pause/pause_controller.h"

using namespace GameAssets::Scripts::EventBusSystem;
using namespace GameAssets::Scripts::Composition::ProjectInstallers;
using GameAssets::Scripts::Pause::PauseController;

namespace {

// A real engine with the three scenes and the project container built from the installers.
struct PauseRig {
    engine::Engine engine;
    // Held by pointer so a test can end the containers while the engine lives on. The destructor's
    // own reset() then finds null and does nothing.
    std::unique_ptr<engine::SceneContainers> containers;
    EventBus* bus = nullptr;
    int paused = 0, resumed = 0;
    engine::ConnectionId pausedId, resumedId;

    // The listeners are added last, so the counters start at 0 whatever is raised while the
    // containers are built.
    PauseRig() {
        for (int i = 0; i < 3; ++i)
            engine.registerScene(i, "Scene" + std::to_string(i),
                                 [](engine::Engine& e) { e.createObject("Thing"); });
        containers = std::make_unique<engine::SceneContainers>(
            engine, std::vector<std::shared_ptr<engine::Installer>>{std::make_shared<EventBusInstaller>(),
                                                                    std::make_shared<PauseInstaller>()});
        bus = &containers->project().resolve<EventBus>();
        // Both lambdas hold this, so the rig has to stay where it was built until the ids are used
        // to disconnect them.
        pausedId = PauseController::OnGamePaused.add([this] { ++paused; });
        resumedId = PauseController::OnGameResumed.add([this] { ++resumed; });
    }
    ~PauseRig() {
        // Listeners go first, so nothing raised while the containers end can reach the counters;
        // the containers then go before the engine they were built on.
        PauseController::OnGamePaused.remove(pausedId);
        PauseController::OnGameResumed.remove(resumedId);
        containers.reset();
    }
    // The frame runs before the check so that the load has taken effect. A failed ASSERT leaves
    // only this function, and the calling test carries on.
    void load(int index) {
        engine.loadScene(index);
        engine.frame(1.f / 60.f);
        ASSERT_EQ(engine.activeScene(), index);
    }
};

} // namespace

TEST(PauseController, SceneLoadsPauseOnlyForTheBattle) {
    PauseRig rig;
    struct Step {
        int scene;
        float scale;
    };
    // Each load raises its event even when the scale is already right: battle twice in a row
    // counts two pauses. The whole list gives 3 pauses and 4 resumes.
    const std::vector<Step> steps = {{0, 1}, {1, 1}, {2, 0}, {2, 0}, {1, 1}, {2, 0}, {0, 1}};
    int expectedPauses = 0, expectedResumes = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE("load scene " + std::to_string(s.scene));
        rig.load(s.scene);
        EXPECT_EQ(rig.engine.timeScale(), s.scale);
        (s.scale == 0 ? expectedPauses : expectedResumes) += 1;
        EXPECT_EQ(rig.paused, expectedPauses);
        EXPECT_EQ(rig.resumed, expectedResumes);
    }
}

TEST(PauseController, TheBattleStaysPausedUntilTheFirstChoiceAndGameTimeStandsStill) {
    PauseRig rig;
    rig.load(2);
    const double before = rig.engine.time().gameTime;
    // At scale 1 these ten frames would add a second of game time; at scale 0 nothing is added, so
    // the doubles can be compared exactly.
    for (int i = 0; i < 10; ++i)
        rig.engine.frame(0.1f);
    EXPECT_EQ(rig.engine.time().gameTime, before);
    EXPECT_EQ(rig.engine.timeScale(), 0);
    rig.bus->Raise(ChoiceOnClickEvent());
    EXPECT_EQ(rig.engine.timeScale(), 1);
    rig.engine.frame(0.1f);
    EXPECT_GT(rig.engine.time().gameTime, before);
}

TEST(PauseController, EachOfTheSixEventsPausesOrResumes) {
    struct Case {
        const char* name;
        // Each event is a type of its own, so the call to Raise is wrapped to let one table hold
        // all six.
        std::function<void(EventBus&)> raise;
        bool pauses;
    };
    const std::vector<Case> cases = {
        {"StageEndedEvent", [](EventBus& b) { b.Raise(StageEndedEvent()); }, true},
        {"ChoiceOnClickEvent", [](EventBus& b) { b.Raise(ChoiceOnClickEvent()); }, false},
        {"PlayerDiedEvent", [](EventBus& b) { b.Raise(PlayerDiedEvent(10)); }, true},
        {"LevelCompletedEvent", [](EventBus& b) { b.Raise(LevelCompletedEvent(25)); }, true},
        {"OpenOptionsPanelEvent", [](EventBus& b) { b.Raise(OpenOptionsPanelEvent()); }, true},
        {"CloseOptionsPanelEvent", [](EventBus& b) { b.Raise(CloseOptionsPanelEvent()); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rig for each case puts both counters back to 0, and with no scene loaded only
        // the raised event can move them.
        PauseRig rig;
        // Start from the opposite state, so the event must change the scale.
        rig.engine.setTimeScale(c.pauses ? 1.f : 0.f);
        c.raise(*rig.bus);
        EXPECT_EQ(rig.engine.timeScale(), c.pauses ? 0.f : 1.f);
        EXPECT_EQ(rig.paused, c.pauses ? 1 : 0);
        EXPECT_EQ(rig.resumed, c.pauses ? 0 : 1);
        // Other events that nobody pauses on change nothing.
        rig.bus->Raise(SpinReelEvent());
        rig.bus->Raise(PlayerWinEvent());
        EXPECT_EQ(rig.engine.timeScale(), c.pauses ? 0.f : 1.f);
    }
}

TEST(PauseController, NoCountingOfNestedPausesTheLastWriterWins) {
    PauseRig rig;
    rig.load(2);
    rig.bus->Raise(ChoiceOnClickEvent());
    // The booster choice opens, then the options panel over it; closing the options resumes
    // although the choice is still on screen.
    rig.bus->Raise(StageEndedEvent());
    rig.bus->Raise(OpenOptionsPanelEvent());
    EXPECT_EQ(rig.engine.timeScale(), 0);
    // Two pauses came before this one resume. If pauses were counted, one would be left and the
    // scale would still be 0.
    rig.bus->Raise(CloseOptionsPanelEvent());
    EXPECT_EQ(rig.engine.timeScale(), 1);
    // A direct write (a time changer) holds until the controller's next write.
    rig.engine.setTimeScale(0.5f);
    rig.bus->Raise(SpinReelEvent());
    EXPECT_EQ(rig.engine.timeScale(), 0.5f);
    rig.bus->Raise(LevelCompletedEvent(5));
    EXPECT_EQ(rig.engine.timeScale(), 0);
    // Loading the menu after a battle that ended paused resumes.
    rig.load(1);
    EXPECT_EQ(rig.engine.timeScale(), 1);
}

TEST(PauseController, AResumeWithoutListenersOnlySetsTheScale) {
    engine::Engine e;
    {
        engine::SceneContainers containers(
            e, {std::make_shared<EventBusInstaller>(), std::make_shared<PauseInstaller>()});
        auto& bus = containers.project().resolve<EventBus>();
        // This is the precondition of the test, and it also fails if an earlier test left a
        // listener connected.
        ASSERT_TRUE(PauseController::OnGameResumed.empty());
        e.setTimeScale(0);
        bus.Raise(CloseOptionsPanelEvent());
        EXPECT_EQ(e.timeScale(), 1);
    }
}

TEST(PauseController, AfterDisposeNeitherEventsNorSceneLoadsReachIt) {
    PauseRig rig;
    // The shared pointers keep the bus and the controller alive after the containers are gone, so
    // a subscription that survived would still reach a live object and show in the scale.
    auto bus = rig.containers->project().resolveShared<EventBus>();
    auto controller = rig.containers->project().resolveShared<PauseController>();
    rig.containers.reset();
    // The engine outlives the containers here; loading the battle no longer pauses.
    rig.engine.setTimeScale(1);
    rig.engine.loadScene(2);
    rig.engine.frame(1.f / 60.f);
    EXPECT_EQ(rig.engine.timeScale(), 1);
    bus->Raise(StageEndedEvent());
    EXPECT_EQ(rig.engine.timeScale(), 1);
    // The rig's listeners are still connected here, so a pause raised by the scene load or by the
    // event would have been counted.
    EXPECT_EQ(rig.paused, 0);
}

// The controller writes the time scale of the engine its container runs in, not of whichever
// engine was made last; with no engine to reach, it says so.
TEST(PauseController, PausesTheEngineItsContainersRunIn) {
    engine::Engine e;
    for (int i = 0; i < 3; ++i)
        e.registerScene(i, "Scene" + std::to_string(i), [](engine::Engine& en) { en.createObject("Thing"); });
    // Made after e, so a controller that wrote to the newest engine would change this one and
    // leave e running.
    engine::Engine later;
    {
        engine::SceneContainers containers(
            e, {std::make_shared<EventBusInstaller>(), std::make_shared<PauseInstaller>()});
        e.loadScene(2);
        e.frame(1.f / 60.f);
        EXPECT_EQ(e.timeScale(), 0);
        EXPECT_EQ(later.timeScale(), 1);
    }

    // The same installers without SceneContainers give the controller no engine, and start()
    // reports that by throwing.
    engine::Container bare({std::make_shared<EventBusInstaller>(), std::make_shared<PauseInstaller>()});
    EXPECT_THROW(bare.start(), std::logic_error);
}
