#include "app/player_policy.h"

#include <optional>
#include <string>
#include <vector>

#include "content/config/game_config.h"
#include "content/scenes/scenes.h"
#include "engine/core/engine.h"
#include "engine/di/container.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"
#include "game/battle/player.h"
#include "game/battle/result_panels.h"
#include "game/boosters/choice_screen.h"
#include "game/menus/main_menu/upgrade_page.h"

namespace app {

namespace Boosters = GameAssets::Scripts::Boosters;
namespace Upgrade = GameAssets::Scripts::UI::MainMenu::UpgradePage;
using GameAssets::Scripts::ItemGrade;

namespace {

// Frames to wait for a screen to react before giving up on what was asked of it.
constexpr int kPatienceFrames = 600;
// Frames after which a press that changed nothing is made again (a button's action follows
// its press by a tenth of a second; one pressed on its first frame on screen may not listen
// yet).
constexpr int kRetryFrames = 60;
// A press on an arrow of the upgrade page and the slide it starts.
constexpr int kSlideFrames = 45;

int savedInt(const char* key) {
    auto it = Tesk::Saves::Int.find(key);
    return it == Tesk::Saves::Int.end() ? 0 : it->second->Value();
}

// Presses the button on the object at `path`; false when it is not there or does not react.
bool press(engine::Engine& engine, const char* path) {
    engine::GameObject* o = engine.find(path);
    if (!o) return false;
    auto* b = o->getComponent<engine::Button>();
    return b && b->click();
}

// The component, found once per scene (a search of the whole tree every frame would cost the
// simulator more than the battle does).
template <class T> T* cached(engine::Engine& engine, engine::Handle<T>& handle) {
    if (T* t = handle.get()) return t;
    T* t = engine.findComponent<T>(true);
    if (t) handle = t->template handle<T>();
    return t;
}

template <class Panel> Panel* openPanel(Panel* p) {
    return p && p->IsOpen() ? p : nullptr;
}

int panelReward(const GameAssets::Scripts::ResultPanel& panel) {
    engine::Text* t = panel.rewardText.get();
    if (!t) return 0;
    try {
        return std::stoi(t->text());
    } catch (const std::exception&) {
        return 0;
    }
}

// Higher is better for the greedy player.
long cardScore(const Boosters::Booster& b) {
    switch (b.Kind()) {
    case GameAssets::Scripts::BoosterType::NewReel:
        return 1'000'000;
    case GameAssets::Scripts::BoosterType::BoostMagic: {
        const auto& m = static_cast<const Boosters::MagicBooster&>(b);
        // A boost of an element with no reel changes nothing.
        return m.Reel() ? 1000 + long(m.CardsAmount()) * m.IncreaseAmount() : 0;
    }
    case GameAssets::Scripts::BoosterType::TimeDecrease:
        return 500;
    }
    return 0;
}

const Upgrade::UpgradeSpriteContainer* upgradeElements(engine::Engine& engine) {
    engine::Container* c = engine.injector();
    return c ? c->tryResolve<Upgrade::UpgradeSpriteContainer>() : nullptr;
}

const GameAssets::Scripts::MagicUpgradeDataContainer& upgradePrices(engine::Engine& engine) {
    engine::Container* c = engine.injector();
    if (c)
        if (auto* d = c->tryResolve<GameAssets::Scripts::MagicUpgradeDataContainer>()) return *d;
    return content::gameConfig().magicUpgrades;
}

constexpr ItemGrade kGrades[] = {ItemGrade::Common, ItemGrade::Rare, ItemGrade::Legendary};
constexpr const char* kSlotPaths[] = {"Canvas/UpgradePage/Slots/CommonSlot/BuyButton",
                                      "Canvas/UpgradePage/Slots/RareSlot/BuyButton",
                                      "Canvas/UpgradePage/Slots/LegendarySlot/BuyButton"};

} // namespace

bool parseCardPolicy(const std::string& text, CardPolicy& out) {
    if (text == "random")
        out = CardPolicy::Random;
    else if (text == "greedy")
        out = CardPolicy::Greedy;
    else
        return false;
    return true;
}

AutoPlayer::AutoPlayer(engine::Engine& engine, Settings settings)
    : engine_(engine), settings_(settings), random_(settings.seed) {
    sceneLoaded_ = engine_.sceneLoaded.connect([this](int index) {
        if (index == content::kMainMenuScene) {
            menuStep_ = MenuStep::Arrived;
            menuFrames_ = 0;
        } else if (index == content::kBattleScene) {
            battleStart_ = engine_.time().gameTime;
            levelOfBattle_ = savedLevel();
            picks_ = 0;
            pressed_ = false;
            recorded_ = false;
            resultFrames_ = 0;
            battleFrames_ = 0;
        }
    });
}

AutoPlayer::~AutoPlayer() = default;

int AutoPlayer::savedLevel() const {
    const int location = savedInt(Tesk::Key_Save::location);
    const int level = savedInt(Tesk::Key_Save::level);
    const auto& locations = content::gameConfig().locations.locations;
    int number = 0;
    for (int i = 0; i < location && size_t(i) < locations.size(); ++i)
        number += int(locations[size_t(i)].levels.size());
    return number + level + 1;
}

int AutoPlayer::money() const {
    return savedInt(Tesk::Key_Save::money_amount());
}

void AutoPlayer::beforeFrame() {
    if (engine_.sceneLoadPending()) return;
    if (engine_.activeScene() == content::kMainMenuScene)
        menuFrame();
    else if (engine_.activeScene() == content::kBattleScene)
        battleFrame();
}

void AutoPlayer::menuFrame() {
    ++menuFrames_;
    switch (menuStep_) {
    case MenuStep::Arrived:
        moneyOnArrival_ = money();
        excluded_ = 0;
        purchaseMoney_ = -1;
        menuStep_ = settings_.buyUpgrades ? MenuStep::OpenUpgrades : MenuStep::Play;
        return;
    case MenuStep::OpenUpgrades:
        // Closed to a new player until the first battle that pays: nothing to buy then.
        if (press(engine_, "Canvas/LowerPanel/UpgradeIcon"))
            menuStep_ = MenuStep::Shopping;
        else if (menuFrames_ > 2)
            menuStep_ = MenuStep::Play;
        return;
    case MenuStep::Shopping:
        shoppingFrame();
        return;
    case MenuStep::BackToBattlePage:
        if (press(engine_, "Canvas/LowerPanel/BattleIcon") || menuFrames_ > kPatienceFrames)
            menuStep_ = MenuStep::Play;
        return;
    case MenuStep::Play:
        if (press(engine_, "Canvas/BattlePage/PlayButton")) {
            menuStep_ = MenuStep::Waiting;
            menuFrames_ = 0;
        }
        return;
    case MenuStep::Waiting:
        if (menuFrames_ > kRetryFrames) menuStep_ = MenuStep::Play;
        return;
    }
}

void AutoPlayer::shoppingFrame() {
    auto* page = engine_.findComponent<Upgrade::UpgradePage>();
    const Upgrade::UpgradeSpriteContainer* elements = upgradeElements(engine_);
    if (!page || !page->gameObject().activeInHierarchy() || !elements || elements->ElementsData().empty()) {
        if (menuFrames_ % kRetryFrames == 0) press(engine_, "Canvas/LowerPanel/UpgradeIcon");
        if (menuFrames_ > kPatienceFrames) menuStep_ = MenuStep::BackToBattlePage;
        return;
    }
    if (shopWait_ > 0) {
        --shopWait_;
        return;
    }
    const int have = money();
    if (purchaseMoney_ >= 0) {
        // A pressed button acts a moment later.
        // A button pressed on its first frame on screen may not listen yet: pressed again.
        if (have < purchaseMoney_ || ++purchaseFrames_ > kRetryFrames) purchaseMoney_ = -1;
        return;
    }
    // The cheapest purchase the money allows, over every element and grade.
    const auto& data = upgradePrices(engine_);
    const auto& list = elements->ElementsData();
    std::optional<int> best;
    int bestPrice = 0;
    for (size_t e = 0; e < list.size() && e < 10; ++e)
        for (int g = 0; g < 3; ++g) {
            const int id = int(e) * 3 + g;
            if (excluded_ & (1u << id)) continue;
            const std::optional<int> price = Upgrade::NextPrice(data, list[e].magicClass, kGrades[g]);
            if (!price || *price > have) continue;
            if (!best || *price < bestPrice) {
                best = id;
                bestPrice = *price;
            }
        }
    if (!best) {
        menuStep_ = MenuStep::BackToBattlePage;
        return;
    }
    const int element = *best / 3, grade = *best % 3;
    if (page->CurrentElementIndex() != element) {
        // The arrow slides the page over a moment; it reacts again once the slide ends.
        // A press acts a moment later and the page then slides: one press, then a wait.
        if (press(engine_, "Canvas/UpgradePage/RightArrow")) shopWait_ = kSlideFrames;
        return;
    }
    engine::GameObject* slot = engine_.find(kSlotPaths[grade]);
    auto* buy = slot ? slot->getComponent<Upgrade::PurchaseUpgradeButton>() : nullptr;
    if (!buy) {
        excluded_ |= 1u << *best;
        return;
    }
    engine::Button* button = slot->getComponent<engine::Button>();
    if (!button || !button->interactable()) return; // still sliding in
    if (!buy->CanUpgrade()) {
        excluded_ |= 1u << *best;
        return;
    }
    if (button->click()) {
        purchaseMoney_ = have;
        purchaseFrames_ = 0;
    }
}

bool AutoPlayer::chooseCard() {
    auto* screen = cached(engine_, choiceScreen_);
    if (!screen || !screen->WaitingForPress() || !screen->choiceController) return false;
    std::vector<Boosters::ConcreteChoiceView*> views;
    std::vector<long> scores;
    for (const auto& choice : screen->choiceController->Choices()) {
        Boosters::ConcreteChoiceView* view = choice ? choice->View() : nullptr;
        if (!view || !choice->TrackedBooster()) continue;
        engine::Button* b = view->button();
        if (!b || !b->interactable() || !b->isActiveAndEnabled()) continue;
        views.push_back(view);
        scores.push_back(cardScore(*choice->TrackedBooster()));
    }
    if (views.empty()) return false;
    size_t pick = 0;
    if (settings_.cards == CardPolicy::Random) {
        pick = size_t(std::uniform_int_distribution<size_t>(0, views.size() - 1)(random_));
    } else {
        for (size_t i = 1; i < views.size(); ++i)
            if (scores[i] > scores[pick]) pick = i;
    }
    return views[pick]->button()->click();
}

void AutoPlayer::battleFrame() {
    // The panels start shown until their first frame hides them, and a battle has not
    // ended before any of its time has passed.
    if (++battleFrames_ < 3 || engine_.time().gameTime <= battleStart_) {
        if (battleFrames_ > 1) pressChoice();
        return;
    }
    auto* victory = openPanel(cached(engine_, victoryPanel_));
    auto* defeat = openPanel(cached(engine_, defeatPanel_));
    if (victory || defeat) {
        if (!recorded_) {
            recorded_ = true;
            ++battles_;
            BattleRecord r;
            r.won = victory != nullptr;
            // The victory panel has already moved the saved progress on.
            r.level = levelOfBattle_;
            r.seconds = engine_.time().gameTime - battleStart_;
            if (auto* player = engine_.findComponent<GameAssets::Scripts::Player>(true))
                r.healthLeft = r.won ? double(player->CurrentHealth()) : 0.0;
            r.reward =
                panelReward(victory ? static_cast<GameAssets::Scripts::ResultPanel&>(*victory) : *defeat);
            r.boosters = picks_;
            r.moneyOnArrival = moneyOnArrival_;
            if (onBattleEnded) onBattleEnded(r);
        }
        // Once the panel has grown in, as a player would wait for it.
        // Once the panel has grown in, as a player would wait for it; once, then again only if
        // nothing came of it.
        if (!holdOnResult && ++resultFrames_ % kRetryFrames == 30)
            press(engine_, victory ? "ResultsCanvas/VictoryPanel/Background/Content/ExitButton"
                                   : "ResultsCanvas/DefeatPanel/Background/Content/ExitButton");
        return;
    }
    pressChoice();
}

void AutoPlayer::pressChoice() {
    auto* screen = cached(engine_, choiceScreen_);
    const bool waiting = screen && screen->WaitingForPress();
    if (!waiting) {
        if (pressed_) ++picks_;
        pressed_ = false;
        return;
    }
    if (pressed_ && ++pressedFrames_ > kRetryFrames) pressed_ = false;
    if (!pressed_ && chooseCard()) {
        pressed_ = true;
        pressedFrames_ = 0;
    }
}

} // namespace app
