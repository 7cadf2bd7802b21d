#include "app/save_churn.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/button.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"
#include "game/battle/result_panels.h"
#include "game/battle/stages.h"
#include "game/boosters/choice_screen.h"
#include "game/boosters/concrete_choice.h"
#include "game/menus/main_menu/battle_page.h"
#include "game/menus/main_menu/menu_pages.h"
#include "game/menus/main_menu/upgrade_page.h"
#include "game/wallet/wallet.h"

namespace app {

namespace {

namespace Game = GameAssets::Scripts;
namespace Events = GameAssets::Scripts::EventBusSystem;
namespace Upgrade = GameAssets::Scripts::UI::MainMenu::UpgradePage;
using Tesk::Key_Save;

constexpr int kMenuScene = Game::Exit::kMainMenuScene;
constexpr int kBattleScene = Game::UI::MainMenu::BattlePageUI::kBattleSceneIndex;
// A button acts 0.1 s of real time after its press: six frames of the headless 1/60 s.
constexpr int kPressFrames = 10;
// A battle that has not ended after this many frames is left for the menu.
constexpr int kBattleFrameLimit = 60 * 60;

constexpr std::array<const char*, 5> kClassNames = {"air", "fire", "lightning", "water", "none"};
constexpr std::array<const char*, 3> kGradeNames = {"common", "rare", "legendary"};

Tesk::Saves::ItemInt& savedInt(const std::string& key) {
    return *Tesk::Saves::Int.at(key);
}

void print(const std::string& line) {
    std::printf("save-churn %s\n", line.c_str());
    std::fflush(stdout);
}

// Presses `b` as a tap would, when it reacts.
bool press(Tesk::ButtonHandler* b) {
    engine::Button* button = b ? b->button() : nullptr;
    return button && button->click();
}

bool reacts(const engine::Button* b) {
    return b && b->interactable() && b->isActiveAndEnabled();
}

// Whether every purchase left costs more than `limit` (or none is left).
bool nothingLeftUpTo(const Game::MagicUpgradeDataContainer& prices, int limit) {
    for (Game::MagicClass m : {Game::MagicClass::Air, Game::MagicClass::Fire, Game::MagicClass::Lightning,
                               Game::MagicClass::Water})
        for (Game::ItemGrade g : {Game::ItemGrade::Common, Game::ItemGrade::Rare, Game::ItemGrade::Legendary})
            if (auto price = Upgrade::NextPrice(prices, m, g); price && *price <= limit) return false;
    return true;
}

} // namespace

SaveChurn::Mode SaveChurn::wanted() {
    const char* v = std::getenv("SPELLREEL_SAVE_CHURN");
    if (!v || !*v || std::string_view(v) == "0") return Mode::Off;
    return std::string_view(v) == "trade" ? Mode::Trade : Mode::Counter;
}

SaveChurn::SaveChurn(Mode mode, engine::Engine& engine, engine::Container& project)
    : mode_(mode), engine_(engine), random_(std::random_device{}()) {
    wallet_ = project.tryResolve<Game::Wallet>();
    if (project.tryResolve<Events::EventBus>()) bus_ = project.resolveShared<Events::EventBus>();
    if (mode_ == Mode::Trade && bus_) {
        bus_->Register<Events::UpgradeMagicEvent>(this);
        bus_->Register<Events::LevelCompletedEvent>(this);
        bus_->Register<Events::PlayerDiedEvent>(this);
    }
}

SaveChurn::~SaveChurn() {
    if (mode_ == Mode::Trade && bus_) {
        bus_->Unregister<Events::UpgradeMagicEvent>(this);
        bus_->Unregister<Events::LevelCompletedEvent>(this);
        bus_->Unregister<Events::PlayerDiedEvent>(this);
    }
}

void SaveChurn::afterFrame() {
    if (!Tesk::Saves::Initialized()) return;
    if (mode_ == Mode::Counter) counterFrame();
    if (mode_ == Mode::Trade) tradeFrame();
}

void SaveChurn::counterFrame() {
    auto& counter = savedInt(Key_Save::test_count());
    if (!started_) {
        started_ = true;
        print("loaded test=" + std::to_string(counter.Value()));
    }
    if (counter.Value() == INT32_MAX) return;
    const std::int32_t next = counter.Value() + 1;
    counter.Value(next);
    // Holds nothing of the churn: the last outcomes arrive as the run ends, after it has gone.
    Tesk::Saves::Commit([next](bool ok) {
        if (!ok) return;
        // Files written so far: many commits share one write while the disk is busy.
        print("saved test=" + std::to_string(next) +
              " writes=" + std::to_string(engine::Preferences::shared().writesDone()));
    });
}

// --- trade: purchases and victories

void SaveChurn::OnEvent(Events::UpgradeMagicEvent e) {
    ++ops_;
    print(std::string("bought ") + kClassNames[size_t(e.magicClass)] + " " +
          kGradeNames[size_t(e.itemGrade)] + " opened=" + (e.openedNewSkill ? "1" : "0") +
          " money=" + std::to_string(wallet_->Money()));
}

void SaveChurn::OnEvent(Events::LevelCompletedEvent e) {
    ++ops_;
    print("won reward=" + std::to_string(e.Money) + " money=" + std::to_string(wallet_->Money()));
}

void SaveChurn::OnEvent(Events::PlayerDiedEvent e) {
    ++ops_;
    print("lost reward=" + std::to_string(e.Money) + " money=" + std::to_string(wallet_->Money()));
}

void SaveChurn::confirm() {
    if (confirmed_ == ops_) return;
    // Waits for the disk: what the player was shown as done must be there now.
    Tesk::Saves::Flush();
    if (!engine::Preferences::shared().saveProblem().empty()) return;
    confirmed_ = ops_;
    print("saved ops=" + std::to_string(ops_));
}

void SaveChurn::tradeFrame() {
    if (!wallet_ || !bus_) return;
    if (!started_) {
        started_ = true;
        print("loaded money=" + std::to_string(savedInt(Key_Save::money_amount()).Value()) +
              " test=" + std::to_string(savedInt(Key_Save::test_count()).Value()) +
              " location=" + std::to_string(savedInt(Key_Save::location).Value()) +
              " level=" + std::to_string(savedInt(Key_Save::level).Value()));
    }
    confirm();
    if (wait_ > 0) {
        --wait_;
        return;
    }
    if (engine_.sceneLoadPending()) return;
    if (engine_.activeScene() == kMenuScene) menuStep();
    if (engine_.activeScene() == kBattleScene) battleStep();
}

bool SaveChurn::menuStep() {
    auto* page = engine_.findComponent<Upgrade::UpgradePage>(true);
    if (!page || !page->IsInitialized()) return false;
    if (!page->gameObject().activeInHierarchy()) {
        for (auto* icon : engine_.findComponents<PageIcon>(true))
            if (icon->linkedPage.get() == page) {
                icon->Choose();
                wait_ = kPressFrames;
                return true;
            }
        return false;
    }
    if (!toBattle_) {
        std::vector<Upgrade::PurchaseUpgradeButton*> affordable;
        for (const auto& u : page->upgraders)
            if (auto* slot = u.get())
                if (auto* b = slot->upgradeButton.get(); b && b->CanUpgrade() && reacts(b->button()))
                    affordable.push_back(b);
        if (!affordable.empty()) {
            auto* b = affordable[std::uniform_int_distribution<size_t>(0, affordable.size() - 1)(random_)];
            if (!press(b)) return false;
            wait_ = kPressFrames;
            elementsSeen_ = 0;
            // Now and then a battle with money left, so that the dearer openings come too.
            toBattle_ = std::uniform_int_distribution<int>(0, 3)(random_) == 0;
            return true;
        }
        engine::Button* right = page->rightArrowButton.get();
        if (right && !reacts(right)) return false; // still sliding
        if (right && elementsSeen_ < 4) {
            right->click();
            ++elementsSeen_;
            wait_ = kPressFrames;
            return true;
        }
    }
    toBattle_ = false;
    elementsSeen_ = 0;
    engine::Container* c = engine_.injector();
    // Once every purchase left costs more than opening the legendary grade (which by then every
    // element has), the saves start again, as the developer panel's delete does: purchases
    // stay a good share of what is saved. The menu is built again on the fresh values.
    const auto* prices = c ? c->tryResolve<Game::MagicUpgradeDataContainer>() : nullptr;
    if (prices && nothingLeftUpTo(*prices, prices->priceToOpenLegendary)) {
        ++ops_;
        print("reset");
        Tesk::Saves::Delete();
        engine_.loadScene(kMenuScene);
        return true;
    }
    // The last level of the last location stays where it is after a victory: back to the
    // first level first, so that every victory moves the saved progress on.
    const auto* locations = c ? c->tryResolve<Game::Stages::LocationsConfig>() : nullptr;
    if (locations && !locations->locations.empty()) {
        const int location = savedInt(Key_Save::location).Value();
        const int level = savedInt(Key_Save::level).Value();
        const auto& last = locations->locations.back();
        if (location + 1 >= int(locations->locations.size()) && level + 1 >= int(last.levels.size())) {
            Tesk::Saves::CommitGroup rewind;
            auto& rounds = savedInt(Key_Save::test_count());
            rounds.Value(rounds.Value() + 1);
            savedInt(Key_Save::location).Value(0);
            savedInt(Key_Save::level).Value(0);
            ++ops_;
            print("rewound test=" + std::to_string(rounds.Value()));
            Tesk::Saves::Commit();
        }
    }
    picked_ = won_ = false;
    battleFrames_ = 0;
    engine_.loadScene(kBattleScene);
    return true;
}

bool SaveChurn::battleStep() {
    if (++battleFrames_ > kBattleFrameLimit) {
        engine_.setTimeScale(1);
        engine_.loadScene(kMenuScene);
        return true;
    }
    if (!picked_) {
        auto* screen = engine_.findComponent<Game::Boosters::ChoiceScreen>();
        if (!screen || !screen->WaitingForPress()) return false;
        for (auto* card : engine_.findComponents<Game::Boosters::ConcreteChoiceView>())
            if (press(card)) {
                picked_ = true;
                wait_ = kPressFrames;
                return true;
            }
        return false;
    }
    if (!won_) {
        // Once the choice has closed and the battle runs again.
        if (engine_.timeScale() <= 0) return false;
        won_ = true;
        bus_->Raise(Events::PlayerWinEvent());
        return true;
    }
    for (auto* panel : engine_.findComponents<Game::ResultPanel>())
        if (panel->IsOpen())
            for (auto* exit : engine_.findComponents<Game::Exit>())
                if (press(exit)) {
                    wait_ = kPressFrames;
                    return true;
                }
    return false;
}

} // namespace app
