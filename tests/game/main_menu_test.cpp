// The main menu: swipes, the lower panel, the tutorial's flags, the battle page's level
// buttons and the upgrade page with its badge, on a small menu built in the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/input/input.h"
#include "engine/tweens/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"
#include "game/composition/project_installers/event_bus_installer.h"
#include "game/composition/project_installers/wallet_installer.h"
#include "game/magic/magic_data_provider.h"
#include "game/menus/main_menu/battle_page.h"
#include "game/menus/main_menu/menu_pages.h"
#include "game/menus/main_menu/tutorial.h"
#include "game/menus/main_menu/upgrade_page.h"
#include "game/wallet/wallet.h"
#include "tests/game/test_saves.h"

using namespace GameAssets::Scripts;
using namespace GameAssets::Scripts::UI::MainMenu;
using engine::GameObject;
using engine::Vec2;
namespace Battle = GameAssets::Scripts::UI::MainMenu::BattlePageUI;
namespace Upgrade = GameAssets::Scripts::UI::MainMenu::UpgradePage;

namespace {

// Reads the saved entry itself, not a component's copy, so a test that checks a flag after a click
// sees what the menu's code wrote to the saves.
bool flag(const char* key) {
    return Tesk::Saves::Bool.at(key)->Value();
}
void setFlag(const char* key, bool v) {
    Tesk::Saves::Bool.at(key)->Value(v);
}
int savedInt(const char* key) {
    return Tesk::Saves::Int.at(key)->Value();
}

// A page that counts what it is asked to do.
class CountingPage : public ArrowNavigablePage {
public:
    // The counters record calls and nothing else, so a test can tell a drag that paged once from
    // one that paged twice or not at all.
    int left = 0, right = 0;
    // Settable per instance because IsUpgradePage() changes how an icon behaves: with false, an
    // icon takes its click on a fresh save; with true, it stays closed until the tutorial flags
    // move on.
    bool upgrade = false;
    void GoLeft() override { ++left; }
    void GoRight() override { ++right; }
    bool IsUpgradePage() const override { return upgrade; }
};

// Wires an engine to a container holding a small, known configuration. The prices, reel levels and
// location count set here are the numbers the tests below trace, so changing one means
// recalculating the expectations that use it.
class MenuTest : public ::testing::Test {
protected:
    MenuTest() {
        Composition::ProjectInstallers::EventBusInstaller().InstallBindings(container);
        Composition::ProjectInstallers::WalletInstaller().InstallBindings(container);
        auto upgrades = std::make_shared<MagicUpgradeDataContainer>();
        upgrades->commonDamagePerLevel = 1;
        // A price list is indexed by the saved damage level: level 0 costs 10, level 1 costs 20,
        // and level 2 is past the end, which the page shows as "Max".
        upgrades->commonPrices = {10, 20};
        upgrades->rareDamagePerLevel = 2;
        // Opening a grade and raising it are priced separately: rare costs 100 to open and then 30
        // for its first level, legendary 200 and then 40.
        upgrades->priceToOpenRare = 100;
        upgrades->rarePrices = {30};
        upgrades->legendaryDamagePerLevel = 3;
        upgrades->priceToOpenLegendary = 200;
        upgrades->legendaryPrices = {40};
        container.bindInstance(upgrades);
        auto levels = std::make_shared<ReelLevelsContainer>();
        // The position in this list is the saved reel level, which adds 1 for an open rare and 2
        // for an open legendary. With both open it is 1 + 2 = 3, so four entries cover the
        // combinations.
        for (ItemGrade g : {ItemGrade::Common, ItemGrade::Rare, ItemGrade::Legendary, ItemGrade::Rare}) {
            ReelLevel l;
            l.slotsInfo.back().grade = g; // each level tells itself by its last entry
            levels->reelLevels.push_back(l);
        }
        container.bindInstance(levels);
        auto images = std::make_shared<ImagesStorage>();
        // Sprites are registered as "Air/0", "Air/1" and "Air/2" after the grade's number, and the
        // image table refers to them by the same name. A test can then look up the sprite it
        // expects in the preview.
        for (ItemGrade g : {ItemGrade::Common, ItemGrade::Rare, ItemGrade::Legendary}) {
            const std::string name = "Air/" + std::to_string(int(g));
            engine::SpriteData sprite;
            sprite.name = name;
            e.sprites().add(sprite);
            images->imagesHolders.push_back({MagicClass::Air, g, {}, name});
        }
        container.bindInstance(images);
        auto sprites = std::make_shared<Upgrade::UpgradeSpriteContainer>();
        // The order here is the order the upgrade page walks: index 0 is Air, 1 is Fire and 2 is
        // Water. The wrap-around test depends on there being three.
        for (MagicClass m : {MagicClass::Air, MagicClass::Fire, MagicClass::Water})
            sprites->elementsData.push_back({m, {}});
        container.bindInstance(sprites);
        auto locations = std::make_shared<Stages::LocationsConfig>();
        // Three default locations are enough for the battle page, which needs their number to know
        // where its arrows stop. battlePage() supplies one model template for each of them.
        locations->locations.resize(3);
        container.bindInstance(locations);
        // Comes after the last binding, so the container starts with the whole configuration in
        // place.
        container.start();
        input = e.addModule(std::make_shared<engine::Input>());
        // The engine keeps a plain pointer to the container, so objects created by the tests get
        // their dependencies from the bindings above.
        e.setInjector(&container);
        // Scene 2 is registered with an empty builder: starting a battle then shows up as
        // activeScene() being 2, with no battle to build.
        e.registerScene(2, "Battle", [](engine::Engine&) {});
    }
    ~MenuTest() override {
        // Detached before the container is disposed. Members are destroyed in reverse order, so
        // the container also goes before the engine, which would otherwise be left pointing at a
        // container that no longer exists.
        e.setInjector(nullptr);
        container.dispose();
    }

    void run(float seconds) {
        // Runs whole frames until the summed time reaches the limit, so the real time is rounded
        // up: run(0.02f) starts frames at 0 and about 0.0167 and therefore plays two.
        for (float t = 0; t < seconds; t += 1.f / 60)
            e.frame(1.f / 60);
    }
    // A click as the player makes it: the button takes it, the action follows its delay.
    bool click(Tesk::ButtonHandler& b) {
        // The answer is kept before the frames run, since it tells whether the button accepted the
        // press. The frames are played even after a refusal, so a test also notices an action that
        // should not have followed.
        const bool taken = b.button()->click();
        run(0.2f);
        return taken;
    }
    // Resolved from the same container the engine injects from, so money added here is the money
    // the upgrade page spends and the badge counts.
    Wallet& wallet() { return container.resolve<Wallet>(); }

    // Declared first, so it is built before the engine and container and outlives them both; keep
    // it above them.
    TestSaves saves;
    engine::Engine e;
    engine::Container container;
    engine::Input* input = nullptr;
};

template <class T> T* buttonWith(engine::Engine& e, const std::string& name, engine::Transform* parent) {
    GameObject* o = e.createObject(name, parent);
    // The button goes on before T, so it is already on the object when T is added. ButtonHandler
    // types reach it through button().
    o->addComponent<engine::Button>();
    return o->addComponent<T>();
}

} // namespace

TEST(Swipe, OnlyALongMostlyHorizontalDragPages) {
    struct Case {
        const char* what;
        Vec2 end;
        // The paging step, opposite to the finger: a drag to the left gives 1 (next page), a drag
        // to the right gives -1, and 0 means no paging. The length limit is inclusive, so 50 pages
        // and 49 does not, while equal horizontal and vertical distances count as not horizontal.
        int direction;
    } cases[] = {
        {"too short", {49, 0}, 0},           {"just long enough, to the right", {50, 0}, -1},
        {"to the left", {-200, 30}, 1},      {"vertical", {10, 200}, 0},
        {"exactly diagonal", {120, 120}, 0}, {"exactly diagonal, to the left", {-120, 120}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SwipeDirection({500, 500}, Vec2{500, 500} + c.end), c.direction) << c.what;
}

TEST_F(MenuTest, AScreenDragPagesOnlyWhileThePageIsShown) {
    GameObject* o = e.createObject("Page");
    auto* page = o->addComponent<CountingPage>();
    // The press gets a frame of its own, and the move and release arrive together before the next
    // one. The page therefore meets the start of the drag in an earlier frame than its end.
    auto drag = [&](Vec2 from, Vec2 to) {
        input->feedPointerDown(from);
        e.frame(1.f / 60);
        input->feedPointerMove(to);
        input->feedPointerUp(to);
        e.frame(1.f / 60);
    };
    // Three drags: 300 to the left pages right once, 300 to the right pages left once, and the
    // last moves 20 across but 300 along the other axis, so it adds to neither counter.
    drag({600, 500}, {300, 520});
    drag({300, 500}, {600, 500});
    drag({300, 500}, {320, 800});
    EXPECT_EQ(page->right, 1);
    EXPECT_EQ(page->left, 1);
    o->setActive(false);
    // The same kind of drag that paged right before; with the page inactive the counter has to
    // stay at 1.
    drag({600, 500}, {300, 500});
    EXPECT_EQ(page->right, 1);
}

TEST_F(MenuTest, ChoosingAnIconSwapsThePagesAndChoosingItAgainReplaysItsTweens) {
    GameObject* panel = e.createObject("Panel");
    panel->transform().makeRect();
    auto* handler = panel->addComponent<LowerPanelChoiceHandler>();
    GameObject* highlight = e.createObject("Choice", &panel->transform());
    highlight->transform().makeRect();
    GameObject* pageA = e.createObject("PageA");
    GameObject* pageB = e.createObject("PageB");
    pageB->setActive(false);
    auto* a = pageA->addComponent<CountingPage>();
    auto* b = pageB->addComponent<CountingPage>();
    auto icon = [&](const char* name, float x, Page* page) {
        auto* i = buttonWith<PageIcon>(e, name, &panel->transform());
        i->transform().makeRect();
        i->transform().setAnchoredPosition({x, 0});
        // The link is stored as a handle to the base Page, so an icon can open a page of any kind.
        // Page B is still inactive when it is linked.
        i->linkedPage = page->handle<Page>();
        return i;
    };
    PageIcon* iconA = icon("A", -200, a);
    PageIcon* iconB = icon("B", 200, b);
    // The handler is told which icon and page are current before the first frame. That is why icon
    // A, which nobody clicked, already stands at the chosen scale of 1.4 after a few frames.
    handler->choiceIcon = highlight->handle();
    handler->currentIcon = iconA->gameObject().handle();
    handler->currentPage = pageA->handle();
    run(0.05f);
    EXPECT_FLOAT_EQ(iconA->transform().localScale().x, 1.4f);

    ASSERT_TRUE(click(*iconB));
    // click() has already played 0.2 seconds; this extra time lets the scale and highlight tweens
    // finish, so the checks below compare resting values.
    run(0.3f);
    EXPECT_FALSE(pageA->activeSelf());
    EXPECT_TRUE(pageB->activeSelf());
    EXPECT_TRUE(b->IsInitialized()) << "shown pages are initialised";
    EXPECT_FLOAT_EQ(iconA->transform().localScale().x, 1.f);
    EXPECT_FLOAT_EQ(iconB->transform().localScale().x, 1.4f);
    EXPECT_FLOAT_EQ(highlight->transform().anchoredPosition().x, 200);

    // Choose() is called directly and no frame follows, so the tweens it starts are still waiting
    // when they are counted. Passing true to killTweensOf also completes them, which is why the
    // icon's scale reads 1.4 at the end although no time has passed.
    iconB->Choose();
    EXPECT_TRUE(pageB->activeSelf());
    EXPECT_EQ(e.tweens().killTweensOf(iconB->transform(), true), 2) << "down to 1 and up to 1.4 again";
    EXPECT_EQ(e.tweens().killTweensOf(highlight->transform(), true), 1);
    EXPECT_FLOAT_EQ(iconB->transform().localScale().x, 1.4f);
}

TEST_F(MenuTest, TheTutorialFlagsLeadFromTheFirstBattleToTheFirstPurchase) {
    // The menu as each visit builds it: the upgrade icon with its closed marker, the play and
    // upgrade pointers, and the upgrade page (hidden) with its purchase pointer.
    struct Menu {
        GameObject* root;
        PageIcon* icon;
        GameObject* closed;
        GameObject* pointers[3];
    };
    auto build = [&] {
        Menu m{};
        m.root = e.createObject("Menu");
        GameObject* panel = e.createObject("Panel", &m.root->transform());
        panel->addComponent<LowerPanelChoiceHandler>();
        GameObject* page = e.createObject("UpgradePage", &m.root->transform());
        page->setActive(false);
        auto* upgrade = page->addComponent<CountingPage>();
        // Makes this the page whose icon is held closed during the play tutorial. With false the
        // icon would be an ordinary one and the first visit would have nothing to refuse.
        upgrade->upgrade = true;
        m.icon = buttonWith<PageIcon>(e, "UpgradeIcon", &panel->transform());
        m.icon->linkedPage = upgrade->handle<Page>();
        m.closed = e.createObject("Closed", &m.icon->transform());
        // Starts hidden, so finding it active on the first visit proves that the icon turned it
        // on.
        m.closed->setActive(false);
        auto pointer = [&](TutorialType type, engine::Transform& parent) {
            GameObject* p = e.createObject("Pointer", &parent);
            // The object is inactive while the component is added and given its type, so whatever
            // Tutorial does on becoming active already has the right type. The purchase pointer's
            // parent is hidden as well, so its own activation waits until the page is shown.
            p->setActive(false);
            p->addComponent<Tutorial>()->tutorialType = type;
            p->setActive(true);
            return p;
        };
        m.pointers[0] = pointer(TutorialType::Play, m.root->transform());
        m.pointers[1] = pointer(TutorialType::Upgrade, panel->transform());
        m.pointers[2] = pointer(TutorialType::Purchase, page->transform());
        run(0.1f);
        return m;
    };
    auto shown = [](const Menu& m) {
        std::string s;
        // Gives one digit per pointer in the order play, upgrade, purchase. It asks
        // activeInHierarchy, so a pointer that is switched on inside a hidden page still counts as
        // 0.
        for (GameObject* p : m.pointers)
            s += p->activeInHierarchy() ? '1' : '0';
        return s;
    };

    Menu first = build();
    EXPECT_EQ(shown(first), "100");
    EXPECT_TRUE(first.closed->activeSelf());
    EXPECT_FALSE(click(*first.icon)) << "closed until the first battle paid";
    first.root->destroy();

    // The result panel's exit with money, then the menu again.
    setFlag(Tesk::Key_Save::play_tutorial(), false);
    setFlag(Tesk::Key_Save::upgrade_tutorial(), true);
    // Lets the first menu's destruction take effect before the second is built. The flags are
    // already changed by then, so the new icon and pointers start from the state after the battle.
    run(0.05f);
    Menu second = build();
    EXPECT_EQ(shown(second), "010");
    EXPECT_FALSE(second.closed->activeSelf());
    ASSERT_TRUE(click(*second.icon));
    // Choosing the icon hands the tutorial on: the upgrade flag goes off and the purchase flag
    // comes on. The second must be set by the time the page is shown, because the pointer inside
    // it reads the flag then.
    EXPECT_FALSE(flag(Tesk::Key_Save::upgrade_tutorial()));
    EXPECT_TRUE(flag(Tesk::Key_Save::purchase_upgrade_tutorial()));
    EXPECT_EQ(shown(second), "001") << "the page's pointer is created as it is first shown";
    setFlag(Tesk::Key_Save::purchase_upgrade_tutorial(), false); // the first purchase
    // No frame runs between the flag's change and this check, so the pointer must react to the
    // saved value's change itself and not wait for an update.
    EXPECT_EQ(shown(second), "000");

    EXPECT_THROW(
        {
            try {
                // The cast makes a value that none of the three pointer types above has. The
                // message must contain the number 7, so that a log tells which value was wrong.
                TutorialFlagKey(static_cast<TutorialType>(7));
            } catch (const std::invalid_argument& err) {
                EXPECT_NE(std::string(err.what()).find('7'), std::string::npos) << err.what();
                // Rethrown so that the surrounding EXPECT_THROW still sees the exception and
                // checks its type; the inner catch is there to look at the message.
                throw;
            }
        },
        std::invalid_argument);
}

namespace {

// A location's picture with `count` level places, each with its three looks, on `root`.
Battle::LocationModel* addLevelPlaces(GameObject* root, int count) {
    engine::Engine& e = root->engine();
    auto* model = root->addComponent<Battle::LocationModel>();
    for (int i = 0; i < count; ++i) {
        GameObject* place = e.createObject("Level", &root->transform());
        auto* c = place->addComponent<Battle::LevelButtonController>();
        auto look = [&](const char* name) {
            auto* b = buttonWith<Battle::LoadLevelButton>(e, name, &place->transform());
            // The number's text sits on the look's own object, so each of the three looks carries
            // its own copy and hides together with it.
            b->levelNumber =
                b->gameObject().addComponent<engine::Text>(std::string())->handle<engine::Text>();
            return b->handle<Battle::LoadLevelButton>();
        };
        c->passedButton = look("Passed");
        c->nextButton = look("Next");
        c->closeButton = look("Closed");
        // Pushed in order of creation, so the position in this list is the level's zero-based
        // index. The tests rely on it: entry 3 is the level labelled "4".
        model->levelButtonControllers.push_back(c->handle<Battle::LevelButtonController>());
    }
    return model;
}

Battle::LocationModel* locationModel(engine::Engine& e, engine::Transform* parent, int count) {
    return addLevelPlaces(e.createObject("LocationModel", parent), count);
}

// Each button's visible look: P passed, N next, C closed, - none.
std::string looks(const Battle::LocationModel& model) {
    std::string s;
    for (const auto& h : model.levelButtonControllers) {
        auto* c = h.get();
        // Stays '-' when none of the three looks is active, so a place that Init() left unset is
        // visible in the compared string.
        char look = '-';
        if (c->passedButton->gameObject().activeSelf()) look = 'P';
        if (c->nextButton->gameObject().activeSelf()) look = 'N';
        if (c->closeButton->gameObject().activeSelf()) look = 'C';
        s += look;
    }
    return s;
}

} // namespace

TEST_F(MenuTest, LevelButtonsShowPassedNextOrClosedByTheSavedProgress) {
    struct Case {
        const char* what;
        // The arguments of Init(). Locations and levels count from zero, and level is the number
        // already passed: 2 gives two passed, the third next and the rest closed, "PPNCC". A saved
        // 7 lies beyond all five buttons, so they all show as passed.
        int shown, location, level;
        bool cheat;
        const char* looks;
    } cases[] = {
        {"fresh save", 1, 1, 0, false, "NCCCC"},
        {"the current location, level 3", 1, 1, 2, false, "PPNCC"},
        {"a location before the saved one", 0, 1, 2, false, "PPPPP"},
        {"a location after it", 2, 1, 2, false, "CCCCC"},
        {"a saved level past the last button", 1, 1, 7, false, "PPPPP"},
        {"developer mode, a closed location", 2, 1, 0, true, "NNNNN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Battle::LocationModel* model = locationModel(e, nullptr, 5);
        run(0.02f);
        model->Init(c.shown, c.location, c.level, c.cheat);
        EXPECT_EQ(looks(*model), c.looks);
        // Only a next look can be pressed: a passed or closed one would start the saved level.
        for (size_t i = 0; i < model->levelButtonControllers.size(); ++i) {
            auto* place = model->levelButtonControllers[i].get();
            for (auto* look : {place->passedButton.get(), place->closeButton.get(), place->nextButton.get()})
                if (look->gameObject().activeSelf()) {
                    // Written as an equality, so it checks both directions: the next look must
                    // accept a press, and an active passed or closed look must refuse it.
                    EXPECT_EQ(look->button()->interactable(), look == place->nextButton.get()) << i;
                }
        }
        // Labels count from one and indices from zero, so place 3 reads "4". Outside developer
        // mode levelIndex stays at -1; with it on, the button carries its own index, 3.
        EXPECT_EQ(model->levelButtonControllers[3]->nextButton->levelNumber->text(), "4");
        const int expectedIndex = c.cheat ? 3 : -1;
        EXPECT_EQ(model->levelButtonControllers[3]->nextButton->levelIndex, expectedIndex);
        model->gameObject().destroy();
    }

    // In developer mode a level button saves its level as the progress and starts it.
    Battle::LocationModel* model = locationModel(e, nullptr, 5);
    run(0.02f);
    // The saved progress passed in is location 0, level 0, while location 2 is shown. The values
    // read after the click can therefore only come from the pressed button: the shown location,
    // and its index 3 rather than its label 4.
    model->Init(2, 0, 0, true);
    ASSERT_TRUE(click(*model->levelButtonControllers[3]->nextButton));
    EXPECT_EQ(savedInt(Tesk::Key_Save::location), 2);
    EXPECT_EQ(savedInt(Tesk::Key_Save::level), 3);
    EXPECT_EQ(e.activeScene(), 2);
}

namespace {

// A battle page of three locations of five levels each, with its two arrows.
struct BattlePageParts {
    Battle::BattlePage* page;
    engine::Button *left, *right;
};

BattlePageParts battlePage(engine::Engine& e) {
    GameObject* o = e.createObject("BattlePage");
    auto* page = o->addComponent<Battle::BattlePage>();
    // The page receives templates and not finished models: each one builds a fresh object with
    // five level places when the page creates it, so a location can be left and shown again.
    for (int i = 0; i < 3; ++i)
        page->menuModels.push_back(
            engine::ObjectTemplate("Model", [](GameObject& root) { addLevelPlaces(&root, 5); }));
    auto* left = e.createObject("Left", &o->transform())->addComponent<engine::Button>();
    auto* right = e.createObject("Right", &o->transform())->addComponent<engine::Button>();
    page->leftArrow = left->handle<engine::Button>();
    page->rightArrow = right->handle<engine::Button>();
    return {page, left, right};
}

} // namespace

TEST_F(MenuTest, TheBattlePageOpensOnTheSavedLocationAndStopsAtTheEnds) {
    auto [page, left, right] = battlePage(e);
    GameObject* o = &page->gameObject();
    // Called by hand because no panel is there to show the page; the saved location is read and
    // its model built from here on.
    page->Initialize();
    run(0.02f);
    EXPECT_EQ(page->LocationToShow(), 0);
    EXPECT_FALSE(left->interactable());
    EXPECT_TRUE(right->interactable());
    page->GoLeft();
    EXPECT_EQ(page->LocationToShow(), 0);
    // Three steps from location 0 go 1, 2 and then stay at 2, so the last call checks that paging
    // stops at the end even when it does not come from the disabled arrow.
    page->GoRight();
    page->GoRight();
    page->GoRight();
    run(0.02f);
    EXPECT_EQ(page->LocationToShow(), 2);
    EXPECT_TRUE(left->interactable());
    EXPECT_FALSE(right->interactable());
    // Guards the replacement of models: if the two left behind were still there, the count would
    // be three models and two arrows, 5 in all.
    EXPECT_EQ(o->transform().childCount(), 3u) << "one model and the two arrows";
}

// A saved location past the configured list (an edited save, or a table that lost locations):
// the page opens on the last one, says so, and its arrows page as usual without touching the
// page's own controls.
TEST_F(MenuTest, ASavedLocationPastTheListOpensTheLastOneWithAWarning) {
    // Both the capture and the saved location have to be in place before Initialize(), which is
    // where the warning is expected.
    engine::log::Capture capture(engine::log::Level::Warning);
    Tesk::Saves::Int.at(Tesk::Key_Save::location)->Value(7);
    auto [page, left, right] = battlePage(e);
    GameObject* o = &page->gameObject();
    page->Initialize();
    run(0.02f);
    EXPECT_EQ(page->LocationToShow(), 2);
    EXPECT_TRUE(
        capture.contains("BattlePage: saved location 7 is not one of the 3 locations; showing the last"));
    ASSERT_NE(page->ShownModel(), nullptr);
    // The model is still compared with the saved location, not with the one shown: 2 lies before
    // 7, so all five levels count as passed.
    EXPECT_EQ(looks(*page->ShownModel()), "PPPPP") << "every configured location is behind the save";
    EXPECT_FALSE(right->interactable());
    // One step more than needed: from 2 the page goes to 1, to 0, and stays there. Frames run
    // between the steps so that each replaced model is gone before the next change.
    for (int i = 0; i < 3; ++i) {
        page->GoLeft();
        run(0.02f);
    }
    EXPECT_EQ(page->LocationToShow(), 0);
    EXPECT_EQ(o->transform().childCount(), 3u) << "one model and the two arrows";
    EXPECT_TRUE(left->gameObject().activeSelf() && right->gameObject().activeSelf());
    EXPECT_TRUE(right->interactable());
}

namespace {

// The upgrade page with its three slots, arrows and preview, as the menu builds it.
struct UpgradeMenu {
    Upgrade::UpgradePage* page = nullptr;
    // Indexed by the grade's number: 0 is common, 1 rare and 2 legendary. The pointers are plain
    // and the engine owns the objects, so a UpgradeMenu must not be used after its engine.
    Upgrade::ItemUpgrader* slots[3] = {};
    engine::Button* arrows[2] = {};
    // The last symbol of the previewed reel. The fixture sets the grade of the last slot alone, so
    // this is the image that tells one reel level from another.
    engine::Image* lastPreview = nullptr;

    Upgrade::PurchaseUpgradeButton& buy(ItemGrade g) const { return *slots[int(g)]->upgradeButton.get(); }
    std::string priceText(ItemGrade g) const { return buy(g).priceText->text(); }
    std::string levelText(ItemGrade g) const { return slots[int(g)]->levelText->text(); }
};

UpgradeMenu buildUpgradePage(engine::Engine& e) {
    UpgradeMenu m;
    GameObject* o = e.createObject("UpgradePage");
    // Hidden while it is put together, so the page does not start working with half of its slots
    // and handles filled in.
    o->setActive(false);
    m.page = o->addComponent<Upgrade::UpgradePage>();
    auto rect = [&](const char* name) {
        GameObject* r = e.createObject(name, &o->transform());
        r->transform().makeRect();
        return r;
    };
    GameObject* images = rect("Images");
    for (int i = 0; i < ReelLevel::kSlotCount; ++i) {
        auto* image = e.createObject("Symbol", &images->transform())->addComponent<engine::Image>();
        m.page->magicImages.push_back(image->handle<engine::Image>());
        m.lastPreview = image;
    }
    m.page->imagesContainer = images->handle();
    GameObject* buttons = rect("Slots");
    m.page->buttonsContainer = buttons->handle();
    for (ItemGrade g : {ItemGrade::Common, ItemGrade::Rare, ItemGrade::Legendary}) {
        GameObject* s = e.createObject("Slot", &buttons->transform());
        auto* slot = s->addComponent<Upgrade::ItemUpgrader>();
        slot->grade = g;
        auto child = [&](const char* name) { return e.createObject(name, &s->transform()); };
        // The main image is on the slot's own object, while the lock and the texts are children.
        // They can be switched on and off separately without hiding the slot.
        slot->mainImage = s->addComponent<engine::Image>()->handle<engine::Image>();
        slot->lockImage = child("Lock")->addComponent<engine::Image>()->handle<engine::Image>();
        slot->abilityImage = child("Ability")->addComponent<engine::Image>()->handle<engine::Image>();
        slot->levelText = child("Level")->addComponent<engine::Text>(std::string())->handle<engine::Text>();
        slot->amountText = child("Amount")->addComponent<engine::Text>(std::string())->handle<engine::Text>();
        slot->lockedText = child("Opens")->addComponent<engine::Text>(std::string())->handle<engine::Text>();
        auto* buy = buttonWith<Upgrade::PurchaseUpgradeButton>(e, "Buy", &s->transform());
        buy->priceText = e.createObject("Price", &buy->transform())
                             ->addComponent<engine::Text>(std::string())
                             ->handle<engine::Text>();
        slot->upgradeButton = buy->handle<Upgrade::PurchaseUpgradeButton>();
        m.slots[int(g)] = slot;
        m.page->upgraders.push_back(slot->handle<Upgrade::ItemUpgrader>());
    }
    // Index 0 is the left arrow and 1 the right one, the same order the tests use in arrows.
    for (int i = 0; i < 2; ++i) {
        m.arrows[i] = e.createObject("Arrow", &o->transform())->addComponent<engine::Button>();
        (i == 0 ? m.page->leftArrowButton : m.page->rightArrowButton) = m.arrows[i]->handle<engine::Button>();
    }
    // Short enough for the half-second runs in the tests to outlast the whole slide.
    m.page->animationDuration = 0.1f;
    // As the menu does: initialised while hidden, then shown.
    if (auto* c = e.injector()) m.page->inject(*c);
    // Needs the dependencies injected just above, since the object is still hidden here and
    // becomes active only afterwards.
    m.page->Initialize();
    o->setActive(true);
    return m;
}

bool locked(const UpgradeMenu& m, ItemGrade g) {
    const auto& s = *m.slots[int(g)];
    // True only when all the signs of a closed grade agree: the state, the lock, the hidden
    // amount, the opening text and the image dimmed to 0.5. False means that at least one is
    // missing, which is why tests of open grades also check lockedText by itself.
    return s.locked && s.lockImage->gameObject().activeSelf() && !s.amountText->gameObject().activeSelf() &&
           s.lockedText->gameObject().activeSelf() && s.mainImage->color().r == 0.5f;
}

} // namespace

TEST_F(MenuTest, AFreshSaveShowsLevelOneTheOpenPricesAndTwoLockedGrades) {
    // Between the opening prices: 50 covers the common level at 10 but not the rare opening at
    // 100, so the same page must show one white price and one red.
    wallet().AddMoney(50);
    UpgradeMenu m = buildUpgradePage(e);
    run(0.05f);
    for (ItemGrade g : {ItemGrade::Common, ItemGrade::Rare, ItemGrade::Legendary})
        EXPECT_EQ(m.levelText(g), "Level 1");
    EXPECT_EQ(m.priceText(ItemGrade::Common), "10");
    EXPECT_EQ(m.priceText(ItemGrade::Rare), "100");
    EXPECT_EQ(m.priceText(ItemGrade::Legendary), "200");
    EXPECT_FALSE(locked(m, ItemGrade::Common));
    // The amounts name their unit; a closed grade says what opening it brings.
    EXPECT_EQ(m.slots[0]->amountText->text(), "+1 damage");
    EXPECT_FALSE(m.slots[0]->lockedText->gameObject().activeSelf());
    EXPECT_TRUE(locked(m, ItemGrade::Rare));
    EXPECT_TRUE(locked(m, ItemGrade::Legendary));
    EXPECT_EQ(m.slots[1]->lockedText->text(), "Adds rare symbols");
    EXPECT_EQ(m.slots[2]->lockedText->text(), "Adds legendary symbols");
    EXPECT_EQ(m.buy(ItemGrade::Rare).priceText->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(m.buy(ItemGrade::Common).priceText->color(), engine::Color::white());
}

TEST_F(MenuTest, PurchasesSpendTheMoneyAndWriteLevelsFlagsAndTheReelLevel) {
    setFlag(Tesk::Key_Save::purchase_upgrade_tutorial(), true);
    // Exactly the legendary opening price, so the purchase checks that having just enough counts
    // as enough and leaves 0.
    wallet().AddMoney(200);
    UpgradeMenu m = buildUpgradePage(e);
    run(0.05f);
    EXPECT_EQ(m.lastPreview->sprite(), e.sprites().find("Air/0"));

    // Exactly enough: white, and it goes through.
    EXPECT_EQ(m.buy(ItemGrade::Legendary).priceText->color(), engine::Color::white());
    ASSERT_TRUE(click(m.buy(ItemGrade::Legendary)));
    EXPECT_EQ(wallet().Money(), 0);
    EXPECT_FALSE(flag(Tesk::Key_Save::purchase_upgrade_tutorial()));
    EXPECT_TRUE(flag("air_legendary_bought"));
    // Opening legendary adds 2 to the reel level while rare is still closed, so level 1 is
    // skipped. The damage level stays 0: opening a grade is not a level bought, and the price
    // moves to the first entry of its list.
    EXPECT_EQ(savedInt("air_reel_level"), 2);
    EXPECT_EQ(savedInt("air_legendary_damage_level"), 0);
    EXPECT_FALSE(locked(m, ItemGrade::Legendary));
    EXPECT_FALSE(m.slots[2]->lockedText->gameObject().activeSelf()) << "an open grade shows its damage step";
    EXPECT_EQ(m.priceText(ItemGrade::Legendary), "40");
    EXPECT_EQ(m.lastPreview->sprite(), e.sprites().find("Air/2")) << "reel level 2's last symbol";

    // Too little: nothing happens.
    click(m.buy(ItemGrade::Rare));
    EXPECT_FALSE(flag("air_rare_bought"));

    wallet().AddMoney(100);
    ASSERT_TRUE(click(m.buy(ItemGrade::Rare)));
    // 2 for legendary plus 1 for rare. The fixture ends reel level 3 with a rare symbol, so the
    // preview goes back from "Air/2" to "Air/1".
    EXPECT_EQ(savedInt("air_reel_level"), 3);
    EXPECT_EQ(savedInt("air_rare_damage_level"), 0);
    EXPECT_EQ(m.levelText(ItemGrade::Rare), "Level 1");
    EXPECT_EQ(m.priceText(ItemGrade::Rare), "30");
    EXPECT_EQ(m.lastPreview->sprite(), e.sprites().find("Air/1")) << "reel level 3's last symbol";

    // Damage levels: only that grade's, up to the end of its list, which shows as the maximum.
    wallet().AddMoney(1000);
    // The first click pays 10 and moves to saved level 1, shown as "Level 2" at a price of 20. The
    // second pays 20 and reaches level 2, the length of the list, where both texts turn to "Max".
    click(m.buy(ItemGrade::Common));
    EXPECT_EQ(savedInt("air_common_damage_level"), 1);
    EXPECT_EQ(savedInt("fire_common_damage_level"), 0);
    EXPECT_EQ(m.levelText(ItemGrade::Common), "Level 2");
    EXPECT_EQ(m.priceText(ItemGrade::Common), "20");
    click(m.buy(ItemGrade::Common));
    EXPECT_EQ(m.levelText(ItemGrade::Common), "Max");
    EXPECT_EQ(m.priceText(ItemGrade::Common), "Max");
    EXPECT_FALSE(m.buy(ItemGrade::Common).CanUpgrade());
    // 1000 - 10 - 20 = 970 at this point. The extra click must leave both this and the saved level
    // 2 as they are.
    const int money = wallet().Money();
    click(m.buy(ItemGrade::Common));
    EXPECT_EQ(savedInt("air_common_damage_level"), 2);
    EXPECT_EQ(wallet().Money(), money);
    EXPECT_FALSE(flag(Tesk::Key_Save::purchase_upgrade_tutorial()));
}

TEST_F(MenuTest, EveryPurchaseReachesTheDiskAsOneCommitOfTheMoneyWithWhatItBought) {
    setFlag(Tesk::Key_Save::purchase_upgrade_tutorial(), true);
    wallet().AddMoney(1000);
    UpgradeMenu m = buildUpgradePage(e);
    run(0.05f);
    struct Case {
        ItemGrade grade;
        const char* what;
    } cases[] = {{ItemGrade::Legendary, "legendary_bought"},
                 {ItemGrade::Rare, "rare_bought"},
                 {ItemGrade::Common, "common damage level"},
                 {ItemGrade::Rare, "rare damage level"}};
    for (const Case& c : cases) {
        const int money = wallet().Money();
        // Taken anew for each purchase, so commits made by the setup or by earlier purchases do
        // not count. The click plays its frames before the comparison, so a second commit in those
        // frames would be noticed.
        const int before = saves.commits();
        ASSERT_TRUE(click(m.buy(c.grade))) << c.what;
        ASSERT_LT(wallet().Money(), money) << c.what;
        EXPECT_EQ(saves.commits(), before + 1) << c.what;
        // The text on its way to the disk is the whole purchase: money, flag, levels.
        EXPECT_EQ(saves.committed(), Tesk::Saves::Data::Get()) << c.what;
    }
}

TEST_F(MenuTest, ElementArrowsWrapAndEveryButtonWaitsForTheSlide) {
    UpgradeMenu m = buildUpgradePage(e);
    run(0.05f);
    // With three elements, left from index 0 wraps to 2. No frame has run when the buttons are
    // checked, so they must be blocked at once and not when the slide begins to move.
    m.page->GoLeft();
    EXPECT_EQ(m.page->CurrentElementIndex(), 2) << "from the first to the last";
    EXPECT_FALSE(m.arrows[0]->interactable());
    EXPECT_FALSE(m.arrows[1]->interactable());
    EXPECT_FALSE(m.buy(ItemGrade::Common).button()->interactable());
    // Uses the button's own click() and not the fixture's helper, which would play frames and let
    // the slide go on.
    EXPECT_FALSE(m.buy(ItemGrade::Common).button()->click());
    m.page->GoRight(); // a swipe is not held back
    EXPECT_EQ(m.page->CurrentElementIndex(), 0) << "from the last to the first";
    run(0.5f);
    EXPECT_TRUE(m.arrows[0]->interactable());
    EXPECT_TRUE(m.buy(ItemGrade::Common).button()->interactable());
    EXPECT_EQ(m.slots[0]->magicClass, MagicClass::Air);
    m.page->GoRight();
    run(0.5f);
    EXPECT_EQ(m.slots[2]->magicClass, MagicClass::Fire);
    // The slots' container must come to rest where it began; an offset left by a slide would add
    // up with each change of element.
    EXPECT_FLOAT_EQ(m.page->buttonsContainer->transform().anchoredPosition().x, 0);
}

// The badge asks what each slot asks: a closed grade its opening price, an open one its level's
// price, a grade at its list's end nothing.
TEST_F(MenuTest, TheBadgeShowsExactlyWhenSomePurchaseIsAffordable) {
    struct Case {
        const char* what;
        int money;
        bool rare, legendary; // Air's bought grades
        int commonLevel;      // of every element
        bool shown;
    } cases[] = {
        {"too little for anything", 9, false, false, 0, false},
        {"a common level", 10, false, false, 0, true},
        {"common at its maximum, too little to open", 99, false, false, 2, false},
        {"legendary bought first: rare still costs its opening", 35, false, true, 2, false},
        {"legendary bought first: its level price", 40, false, true, 2, true},
        {"both open, the rare level price", 30, true, true, 2, true},
        {"rare open, legendary still closed", 199, true, false, 2, true},
        {"rare open but too little", 29, true, false, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set for all the elements, so none is left with a common level costing 10 that the money
        // could buy in the cases meant to show nothing.
        for (const char* key : {"air_common_damage_level", "fire_common_damage_level",
                                "lightning_common_damage_level", "water_common_damage_level"})
            MagicDataProvider::SetInt(key, c.commonLevel);
        // As the purchases write them.
        MagicDataProvider::SetBool("air_rare_bought", c.rare);
        MagicDataProvider::SetBool("air_legendary_bought", c.legendary);
        // The same sum the purchases save: 1 for rare, 2 for legendary, 3 for both. It must agree
        // with the two flags written above.
        MagicDataProvider::SetInt("air_reel_level", (c.rare ? 1 : 0) + (c.legendary ? 2 : 0));
        GameObject* o = e.createObject("Badge");
        GameObject* dot = e.createObject("RedDot", &o->transform());
        // Inactive until redDot is set, so the notifier has its dot by the time it becomes active.
        o->setActive(false);
        o->addComponent<Upgrade::UpgradeNotifier>()->redDot = dot->handle();
        o->setActive(true);
        // The wallet outlives each case, so it is emptied first; otherwise the second case would
        // have 9 + 10 = 19 instead of 10. The money changes after the badge is active, so the dot
        // must also follow the wallet.
        wallet().RemoveMoney(wallet().Money());
        wallet().AddMoney(c.money);
        run(0.02f);
        EXPECT_EQ(dot->activeSelf(), c.shown);
        o->destroy();
        run(0.02f);
    }
}

// A purchase changes the money before it raises the level it bought: the badge goes by the price
// the slot asks after the purchase, not the one just paid.
TEST_F(MenuTest, TheBadgeFollowsAPurchaseToTheNextPrice) {
    // Leaves Air as the one element with a common level to buy, so the other elements cannot keep
    // the dot lit after the purchase.
    for (const char* key :
         {"fire_common_damage_level", "lightning_common_damage_level", "water_common_damage_level"})
        MagicDataProvider::SetInt(key, 2); // at their maximum
    // 29 - 10 leaves 19, which lies between the price just paid and the next one, 20. Judged by
    // the old price the dot would stay on, so this amount tells the two apart; it is also below
    // the opening prices.
    wallet().AddMoney(29);
    UpgradeMenu m = buildUpgradePage(e);
    GameObject* o = e.createObject("Badge");
    GameObject* dot = e.createObject("RedDot", &o->transform());
    o->setActive(false);
    o->addComponent<Upgrade::UpgradeNotifier>()->redDot = dot->handle();
    o->setActive(true);
    run(0.05f);
    // An ASSERT because the final check means something only if the dot was on before the
    // purchase.
    ASSERT_TRUE(dot->activeSelf()) << "Air's first common level costs 10";
    ASSERT_TRUE(click(m.buy(ItemGrade::Common)));
    EXPECT_EQ(wallet().Money(), 19);
    EXPECT_EQ(m.priceText(ItemGrade::Common), "20");
    EXPECT_FALSE(dot->activeSelf()) << "the next costs 20";
}
