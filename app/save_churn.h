// For the crash tests (scripts/crash-test): with SPELLREEL_SAVE_CHURN set, the game saves many
// times a second and says on stdout what it saved, for the test to compare after a kill.
//
// SPELLREEL_SAVE_CHURN=1 (the counter): the developer counter ("test") goes up and is
// committed on every frame. Printed: what was read at start ("save-churn loaded test=N") and
// each commit the disk has confirmed ("save-churn saved test=N writes=W", W the files written).
//
// SPELLREEL_SAVE_CHURN=trade: the game plays as a player who only buys and wins. In the menu
// it opens the upgrade page and presses affordable purchase buttons (and the arrows to reach
// the other elements); now and then, or when nothing is affordable, it starts a battle, picks
// the first booster card, lets the character win and presses the victory panel's exit. At the
// last level of the last location it moves the saved progress back to the first level and
// counts the round in "test", in one commit of its own. Printed, each before its commit:
//   save-churn loaded money=M test=T location=L level=V
//   save-churn bought CLASS GRADE opened=0|1 money=M     (money after the purchase)
//   save-churn won reward=R money=M                      (a defeat prints "lost")
//   save-churn rewound test=T
//   save-churn reset                                     (every purchase left dearer than the
//                                                         legendary opening: the saves start
//                                                         again, as the developer panel's delete)
// and, once every operation printed so far is on the disk, "save-churn saved ops=N" (N counted
// from this start).
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "game/events/event_bus.h"
#include "game/events/game_events.h"

namespace engine {
class Engine;
class Container;
} // namespace engine

namespace GameAssets::Scripts {
class Wallet;
}

namespace app {

class SaveChurn : public GameAssets::Scripts::EventBusSystem::IEventReceiver<
                      GameAssets::Scripts::EventBusSystem::UpgradeMagicEvent>,
                  public GameAssets::Scripts::EventBusSystem::IEventReceiver<
                      GameAssets::Scripts::EventBusSystem::LevelCompletedEvent>,
                  public GameAssets::Scripts::EventBusSystem::IEventReceiver<
                      GameAssets::Scripts::EventBusSystem::PlayerDiedEvent> {
public:
    enum class Mode { Off, Counter, Trade };
    // What the environment asks for.
    static Mode wanted();

    // `project`: the project container (the wallet and the event bus of the run).
    SaveChurn(Mode mode, engine::Engine& engine, engine::Container& project);
    ~SaveChurn() override;
    SaveChurn(const SaveChurn&) = delete;
    SaveChurn& operator=(const SaveChurn&) = delete;

    // Once a frame, after the frame.
    void afterFrame();

    void OnEvent(GameAssets::Scripts::EventBusSystem::UpgradeMagicEvent e) override;
    void OnEvent(GameAssets::Scripts::EventBusSystem::LevelCompletedEvent e) override;
    void OnEvent(GameAssets::Scripts::EventBusSystem::PlayerDiedEvent e) override;

private:
    void counterFrame();
    void tradeFrame();
    bool menuStep();
    bool battleStep();
    // Prints "saved" once every operation printed so far is on the disk.
    void confirm();

    Mode mode_;
    engine::Engine& engine_;
    GameAssets::Scripts::Wallet* wallet_ = nullptr;
    std::shared_ptr<GameAssets::Scripts::EventBusSystem::EventBus> bus_;
    bool started_ = false;
    std::mt19937 random_;
    // Trade: operations printed since the start, and how many of them are confirmed.
    int ops_ = 0;
    int confirmed_ = 0;
    // Frames to let pass before the next step (a button acts 0.1 s after its press).
    int wait_ = 0;
    // Menu: elements looked at since the last purchase; whether this visit goes to battle.
    int elementsSeen_ = 0;
    bool toBattle_ = false;
    // Battle: the card was pressed, the win was raised.
    bool picked_ = false;
    bool won_ = false;
    int battleFrames_ = 0;
};

} // namespace app
