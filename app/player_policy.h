// A player that plays the running game by itself, as a person would through its screens: in
// the main menu it buys upgrades (the cheapest purchase its money allows, again and again) and
// presses Play; in a battle it presses one of the offered booster cards whenever the choice is
// open; on the result panel it goes back to the menu. The simulator and --autoplay drive the
// game with it; it only presses buttons and reads what the screens show, so the rules it plays
// by are the game's own.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/signal.h"

namespace engine {
class Engine;
}
namespace GameAssets::Scripts {
class VictoryPanel;
class DefeatPanel;
namespace Boosters {
class ChoiceScreen;
}
} // namespace GameAssets::Scripts

namespace app {

enum class CardPolicy {
    Random, // any offered card, each as likely
    Greedy  // a new reel first, then the largest magic boost, then faster reels
};

// Parses "random" or "greedy".
bool parseCardPolicy(const std::string& text, CardPolicy& out);

// One battle as the player lived it.
struct BattleRecord {
    int level = 0; // numbered from 1 across the locations
    bool won = false;
    double seconds = 0;     // game time from the scene's start to the result panel
    double healthLeft = 0;  // the character's health when the panel opened
    int reward = 0;         // the money the panel showed
    int boosters = 0;       // cards pressed
    int moneyOnArrival = 0; // money held when the menu was entered before this battle
};

class AutoPlayer {
public:
    struct Settings {
        CardPolicy cards = CardPolicy::Random;
        bool buyUpgrades = true;
        std::uint64_t seed = 1; // the player's own choices (the game's draws are its own)
    };

    AutoPlayer(engine::Engine& engine, Settings settings);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Looks at the screen and acts; call once before every frame.
    void beforeFrame();

    // When set, the player stays on a result panel instead of going back to the menu.
    bool holdOnResult = false;
    // Called once for every battle when its result panel opens.
    std::function<void(const BattleRecord&)> onBattleEnded;

    int battlesPlayed() const { return battles_; }
    // The level the saved progress points at (numbered from 1).
    int savedLevel() const;
    // Money in the wallet.
    int money() const;

private:
    enum class MenuStep { Arrived, OpenUpgrades, Shopping, BackToBattlePage, Play, Waiting };
    void menuFrame();
    void battleFrame();
    void shoppingFrame();
    bool chooseCard();
    void pressChoice();

    engine::Engine& engine_;
    Settings settings_;
    std::mt19937_64 random_;
    engine::Connection sceneLoaded_;
    int battles_ = 0;

    // Menu
    MenuStep menuStep_ = MenuStep::Arrived;
    int menuFrames_ = 0;
    int moneyOnArrival_ = 0;
    int purchaseMoney_ = -1; // money before the purchase in progress, or -1
    int purchaseFrames_ = 0;
    int shopWait_ = 0;
    std::uint32_t excluded_ = 0; // candidates the page refused this visit (bit per element*3+grade)

    // Battle
    double battleStart_ = 0;
    int levelOfBattle_ = 0;
    int picks_ = 0;
    bool pressed_ = false;
    int pressedFrames_ = 0;
    bool recorded_ = false;
    int resultFrames_ = 0;
    int battleFrames_ = 0;
    engine::Handle<GameAssets::Scripts::VictoryPanel> victoryPanel_;
    engine::Handle<GameAssets::Scripts::DefeatPanel> defeatPanel_;
    engine::Handle<GameAssets::Scripts::Boosters::ChoiceScreen> choiceScreen_;
};

} // namespace app
