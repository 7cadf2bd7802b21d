/*
 * Builds the main menu as trees of UI objects at fixed positions and gives each page component
 * handles to the parts it works with. The battle page receives one template per configured
 * location, and the upgrade page is assembled hidden, with a row per grade whose info is worked
 * out when asked for. The lower panel links its icons to both pages, so it is built after them.
 * Later siblings are drawn over earlier ones, which makes the order of creation part of the
 * layout. Pictures laid over a button are not raycast targets, so presses still reach the button.
 */
#include "content/menu/menu_builder.h"

#include <string>

#include "content/art/art_kit.h"
#include "content/battle/battle_config.h"
#include "content/magic/magic_facts.h"
#include "content/options/options_ui.h"
#include "content/style/style.h"
#include "content/ui/info_panel.h"
#include "content/ui/ui_builder.h"
#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "game/menus/main_menu/tutorial.h"

namespace content::menu {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using namespace GameAssets::Scripts;
using namespace GameAssets::Scripts::UI::MainMenu;
namespace Battle = GameAssets::Scripts::UI::MainMenu::BattlePageUI;
namespace Upgrade = GameAssets::Scripts::UI::MainMenu::UpgradePage;

namespace {

// The picture of a location on the battle page, and where the page's parts sit around it.
constexpr Vec2 kPictureSize{700, 1160};
// Shared by the location picture and the battle page's arrows, so that the arrows stay level with
// the picture's centre when it moves.
constexpr float kPictureY = 130;
constexpr Vec2 kLevelButtonSize{150, 150};
// Leaves the arrows clear of the picture: a 120 wide arrow centred at 455 starts at 395, while the
// frame ends at 368 (half of 700 plus an 18 border).
constexpr float kArrowX = 455;

// A button whose action is the handler T, clicking like every button of the game.
template <class T>
T* handlerButton(Transform& parent, const std::string& name, const ui::TextKey& text, Vec2 position,
                 Vec2 size, const std::string& sprite) {
    engine::Button* b = ui::button(parent, name, text, position, size, {}, sprite);
    options::addClickSound(b->gameObject());
    return b->gameObject().addComponent<T>();
}

template <class T>
T* imageButton(Transform& parent, const std::string& name, Vec2 position, Vec2 size,
               const std::string& sprite) {
    // The image itself is the area to press. T is added last, once the object already has its
    // Button, the same order levelLook and the play button keep.
    engine::Image* image = ui::image(parent, name, position, size, Color::white(), sprite);
    image->gameObject().addComponent<engine::Button>();
    options::addClickSound(image->gameObject());
    return image->gameObject().addComponent<T>();
}

SwitchArrowButton* arrow(Transform& parent, bool right, float y) {
    // The two arrows mirror each other around the parent's centre; apart from name and sprite,
    // only the `right` flag tells the handler which way to switch.
    auto* a = imageButton<SwitchArrowButton>(parent, right ? "RightArrow" : "LeftArrow",
                                             {right ? kArrowX : -kArrowX, y}, {120, 120},
                                             right ? "ui/arrow/right" : "ui/arrow/left");
    a->right = right;
    return a;
}

// A tutorial pointer of `type` with its fingertip at `tip`, pointing up at what is above it.
// A tutorial's pointing hand with its line of text: `hintAt` is the text's centre from the
// hand's tip; both show and bob together.
void pointer(Transform& parent, const std::string& name, TutorialType type, Vec2 tip, const char* hintKey,
             Vec2 hintAt, float hintWidth, float size = 150) {
    // The image's centre sits half its size below the tip, which puts the middle of its top edge
    // on `tip`. For the play pointer, tip (150, -645) and size 120 give a centre of (150, -705).
    engine::Image* p =
        ui::image(parent, name, tip + Vec2{0, -size / 2}, {size, size}, Color::white(), "ui/pointer");
    // The hand lies over the very button it advertises, so it must let presses through; the same
    // goes for the hint plate.
    p->setRaycastTarget(false);
    // The plate is a child of the hand and is placed from the hand's centre, while `hintAt` counts
    // from the tip, so half the size is added back. For the play pointer, (-345, -88) becomes
    // (-345, -28).
    engine::Image* plate = ui::image(p->transform(), "Hint", hintAt + Vec2{0, size / 2}, {hintWidth, 64},
                                     Color{1, 1, 1, 0.9f}, "ui/panel/dark", true);
    plate->setRaycastTarget(false);
    ui::label(plate->transform(), "Text", ui::loc(hintKey), style::kTextSmall, {0, 2}, {hintWidth - 30, 56},
              style::kTextLight, true);
    // Set up before it is created: creation reads the type.
    p->gameObject().setActive(false);
    auto* t = p->gameObject().addComponent<Tutorial>();
    t->tutorialType = type;
    // Scales with the hand: -25 for the default size of 150, -20 for 120.
    t->endPosition = {0, -size / 6};
    t->duration = 0.5f;
    p->gameObject().setActive(true);
}

// One look of a level button: its sprite, the number, and a lock on the closed look.
Battle::LoadLevelButton* levelLook(Transform& parent, const char* name, const char* sprite, bool lock) {
    // Every look is centred on its parent at the full button size, so the looks of one level cover
    // each other exactly.
    engine::Image* bg = ui::image(parent, name, {0, 0}, kLevelButtonSize, Color::white(), sprite, true);
    GameObject& o = bg->gameObject();
    o.addComponent<engine::Button>();
    options::addClickSound(o);
    auto* b = o.addComponent<Battle::LoadLevelButton>();
    // The closed look lifts its number to 22 to leave room for the lock at -38. The text starts
    // empty and is reached later through levelNumber.
    engine::Text* number = ui::label(bg->transform(), "Number", std::string(), 64, {0, lock ? 22.f : 4.f},
                                     {140, 90}, lock ? style::kTextLocked : Color::white(), true);
    b->levelNumber = number->handle<engine::Text>();
    if (lock)
        ui::image(bg->transform(), "Lock", {0, -38}, {56, 56}, Color::white(), "ui/lock")
            ->setRaycastTarget(false);
    return b;
}

} // namespace

engine::ObjectTemplate locationModelTemplate(const Stages::LocationProfile& profile, int index) {
    // The profile and index are captured by value because the template may build objects after the
    // caller's reference has gone.
    return engine::ObjectTemplate("LocationModel", [profile, index](GameObject& root) {
        root.transform().makeRect();
        root.rectTransform().setAnchoredPosition({0, kPictureY});
        root.rectTransform().setSizeDelta(kPictureSize);
        Transform& r = root.transform();
        // Added before the picture so it lies behind it; being 36 larger each way, it shows as an
        // 18 wide border.
        ui::image(r, "Frame", {0, 0}, kPictureSize + Vec2{36, 36}, Color::white(), "ui/panel/dark", true)
            ->setRaycastTarget(false);
        ui::image(r, "Picture", {0, 0}, kPictureSize, Color::white(), profile.menuModel)
            ->setRaycastTarget(false);
        // Straddles the picture's top edge: the centre is at 1160 / 2 - 20 = 560, so the plate
        // runs from 510 to 610 across the edge at 580.
        engine::Image* plate = ui::image(r, "Header", {0, kPictureSize.y / 2 - 20}, {620, 100},
                                         Color::white(), "ui/panel/dark", true);
        plate->setRaycastTarget(false);
        ui::label(plate->transform(), "Name", ui::loc(locationNameKey(index)), style::kTextButton, {0, 2},
                  {570, 90}, style::kTextGold, true);
        auto* model = root.addComponent<Battle::LocationModel>();
        // Controllers are pushed in the order of profile.levelButtons, so a controller's index is
        // its level's index; only the object names count from 1.
        for (size_t i = 0; i < profile.levelButtons.size(); ++i) {
            GameObject* place =
                ui::rectObject(r, "Level" + std::to_string(i + 1), profile.levelButtons[i], kLevelButtonSize);
            // All three looks are created on the same spot and none is hidden here. The controller
            // gets a handle to each of them, so a new look needs both a levelLook call and a field
            // on the controller.
            auto* controller = place->addComponent<Battle::LevelButtonController>();
            Transform& p = place->transform();
            controller->passedButton =
                levelLook(p, "Passed", "ui/button/green", false)->handle<Battle::LoadLevelButton>();
            controller->closeButton =
                levelLook(p, "Closed", "ui/button/grey", true)->handle<Battle::LoadLevelButton>();
            Battle::LoadLevelButton* next = levelLook(p, "Next", "ui/button/orange", false);
            // Only the next level's look bobs, which sets it apart from the passed and closed
            // ones.
            next->gameObject().addComponent<Battle::UpDownMovement>()->moveDistance = 12;
            controller->nextButton = next->handle<Battle::LoadLevelButton>();
            model->levelButtonControllers.push_back(controller->handle<Battle::LevelButtonController>());
        }
    });
}

Battle::BattlePage* buildBattlePage(engine::Engine& engine, Transform& root) {
    GameObject* pageObject = ui::rectObject(root, "BattlePage", {0, 0}, {0, 0});
    ui::stretch(pageObject->rectTransform());
    Transform& p = pageObject->transform();
    auto* page = pageObject->addComponent<Battle::BattlePage>();
    // Without an injector or a bound LocationsConfig the page is still built, only with an empty
    // menuModels. Otherwise the templates follow the configuration's order, and the index passed
    // along also picks the location's name.
    if (engine::Container* c = engine.injector())
        if (const auto* locations = c->tryResolve<Stages::LocationsConfig>())
            for (size_t i = 0; i < locations->locations.size(); ++i)
                page->menuModels.push_back(locationModelTemplate(locations->locations[i], int(i)));
    page->leftArrow = arrow(p, false, kPictureY)->button()->handle<engine::Button>();
    page->rightArrow = arrow(p, true, kPictureY)->button()->handle<engine::Button>();
    // The button gets an empty action; the BattleButton component added to the same object below
    // is its handler.
    engine::Button* play =
        ui::button(p, "PlayButton", ui::loc("menu_play"), {0, -600}, {520, 150}, {}, "ui/button/green");
    options::addClickSound(play->gameObject());
    play->gameObject().addComponent<Battle::BattleButton>();
    play->gameObject().addComponent<Battle::UpDownMovement>()->moveDistance = 8;
    // Small enough that its bob stays clear of the lower panel below.
    pointer(p, "PlayPointer", TutorialType::Play, {150, -645}, "tutorial_play", {-345, -88}, 560, 120);
    return page;
}

namespace {

// Builds one row of the upgrade page and wires its parts to the row's ItemUpgrader. The grade's
// numeric value indexes `names`, so the array must follow the enum's order and have an entry for
// every grade passed in.
Upgrade::ItemUpgrader* upgradeSlot(Transform& parent, ItemGrade grade, float y) {
    static const char* names[] = {"Common", "Rare", "Legendary"};
    const std::string name = std::string(names[int(grade)]) + "Slot";
    engine::Image* bg = ui::image(parent, name, {0, y}, {900, 210}, Color::white(), "ui/panel/light", true);
    Transform& s = bg->transform();
    auto* slot = bg->gameObject().addComponent<Upgrade::ItemUpgrader>();
    // Hovered, long pressed or asked about by key (through its buy button), the row tells
    // what its magic does.
    bg->gameObject().addComponent<InfoSource>()->info =
        [](engine::GameObject& row) -> std::optional<MagicInfo> {
        // Looked up from the row at each request instead of being captured. The row's element is
        // not set while it is built, so reading magicClass this late gives the element the row has
        // at that moment.
        const auto* upgrader = row.getComponent<Upgrade::ItemUpgrader>();
        if (!upgrader) return std::nullopt;
        auto facts = magicFacts(upgrader->magicClass, upgrader->grade);
        // An element and grade without a definition give no info at all, not an empty panel's
        // worth of zeros.
        if (!facts) return std::nullopt;
        return MagicInfo{*facts, float(facts->cooldown)};
    };
    slot->grade = grade;
    slot->mainImage = bg->handle<engine::Image>();
    // The ability picture has no sprite yet and shares its centre with the lock, which is created
    // after it and so is drawn on top.
    slot->abilityImage =
        ui::image(s, "Ability", {-330, 0}, {160, 160}, Color::white())->handle<engine::Image>();
    slot->lockImage =
        ui::image(s, "Lock", {-330, 0}, {110, 110}, Color::white(), "ui/lock")->handle<engine::Image>();
    engine::Text* level = ui::label(s, "Level", std::string(), style::kTextButton, {-40, 35}, {380, 80},
                                    style::kTextDark, true);
    slot->levelText = level->handle<engine::Text>();
    engine::Text* amount = ui::label(s, "Amount", std::string(), style::kTextBody, {-40, -45}, {410, 80},
                                     style::kTextGain, true);
    slot->amountText = amount->handle<engine::Text>();
    // Takes the same place and size as the amount text above, so it starts hidden to keep the two
    // from being drawn over each other.
    engine::Text* note =
        ui::label(s, "Opens", std::string(), style::kTextSmall, {-40, -45}, {410, 80}, style::kTextLocked);
    note->gameObject().setActive(false);
    slot->lockedText = note->handle<engine::Text>();
    engine::Button* buy =
        ui::button(s, "BuyButton", std::string(), {290, 0}, {260, 130}, {}, "ui/button/green");
    options::addClickSound(buy->gameObject());
    ui::image(buy->transform(), "Coin", {-80, 4}, {64, 64}, Color::white(), "ui/coin")
        ->setRaycastTarget(false);
    // This is the label ui::button created for the empty text. The coin added just before is an
    // image, so the search still finds the label, which is then shifted right and resized to make
    // room for the coin.
    engine::Text* price = buy->gameObject().getComponentInChildren<engine::Text>(true);
    price->gameObject().rectTransform().setAnchoredPosition({30, 4});
    price->gameObject().rectTransform().setSizeDelta({170, 110});
    price->setFontSize(style::kTextButton);
    auto* purchase = buy->gameObject().addComponent<Upgrade::PurchaseUpgradeButton>();
    purchase->priceText = price->handle<engine::Text>();
    slot->upgradeButton = purchase->handle<Upgrade::PurchaseUpgradeButton>();
    return slot;
}

} // namespace

Upgrade::UpgradePage* buildUpgradePage(engine::Engine&, Transform& root) {
    GameObject* pageObject = ui::rectObject(root, "UpgradePage", {0, 0}, {0, 0});
    // Hidden before anything is added: its parts are created when it is first shown, so its
    // pointer reads the flags the upgrade icon has just written.
    pageObject->setActive(false);
    ui::stretch(pageObject->rectTransform());
    Transform& p = pageObject->transform();
    auto* page = pageObject->addComponent<Upgrade::UpgradePage>();

    engine::Image* header =
        ui::image(p, "Header", {0, 660}, {640, 130}, Color::white(), "ui/panel/dark", true);
    header->setRaycastTarget(false);
    // The icon has no sprite and the name no text at this point; the page holds handles to both so
    // they can follow the chosen element.
    page->headerImage = ui::image(header->transform(), "Icon", {-230, 0}, {110, 110}, Color::white())
                            ->handle<engine::Image>();
    page->headerText = ui::label(header->transform(), "Name", std::string(), style::kTextHeading, {50, 2},
                                 {420, 120}, style::kTextGold, true)
                           ->handle<engine::Text>();

    // The reel strip's six symbols in two rows of three.
    GameObject* images = ui::rectObject(p, "ReelPreview", {0, 330}, {780, 420});
    engine::Image* strip =
        ui::image(images->transform(), "Back", {0, 0}, {640, 430}, Color::white(), "ui/panel/dark", true);
    strip->setRaycastTarget(false);
    // Columns sit at -190, 0 and 190, rows at 98 and -98: i = 4 gives (0, -98). The grid holds six
    // symbols only, since i = 6 would land on the place of i = 3.
    for (int i = 0; i < ReelLevel::kSlotCount; ++i) {
        const float x = float(i % 3 - 1) * 190, y = i < 3 ? 98.f : -98.f;
        engine::Image* symbol = ui::image(images->transform(), "Symbol" + std::to_string(i + 1), {x, y},
                                          {170, 170}, Color::white());
        symbol->setRaycastTarget(false);
        // Kept in slot order, left to right and top row first, so an index into magicImages is
        // also the symbol's place in the grid.
        page->magicImages.push_back(symbol->handle<engine::Image>());
    }
    page->imagesContainer = images->handle();

    // At 330, the same height as the centre of the reel preview; the two have to be moved
    // together.
    page->leftArrowButton = arrow(p, false, 330)->button()->handle<engine::Button>();
    page->rightArrowButton = arrow(p, true, 330)->button()->handle<engine::Button>();

    GameObject* buttons = ui::rectObject(p, "Slots", {0, -290}, {900, 700});
    page->buttonsContainer = buttons->handle();
    // Rows are 210 high and 235 apart, leaving gaps of 25. They are pushed to `upgraders` from the
    // lowest grade to the highest, which is also their order from top to bottom.
    Upgrade::ItemUpgrader* common = upgradeSlot(buttons->transform(), ItemGrade::Common, 235);
    page->upgraders.push_back(common->handle<Upgrade::ItemUpgrader>());
    page->upgraders.push_back(
        upgradeSlot(buttons->transform(), ItemGrade::Rare, 0)->handle<Upgrade::ItemUpgrader>());
    page->upgraders.push_back(
        upgradeSlot(buttons->transform(), ItemGrade::Legendary, -235)->handle<Upgrade::ItemUpgrader>());
    // After the three slots, so it is drawn over the rare slot its hand reaches down onto; it
    // points at the common slot's price.
    pointer(buttons->transform(), "PurchasePointer", TutorialType::Purchase, {320, 195}, "tutorial_purchase",
            {-320, 180}, 820);
    page->animationEase = engine::Ease::InOutQuad;
    page->animationDuration = 0.18f;
    return page;
}

// Both pages must already exist, because the icons and the handler store handles to them.
void buildLowerPanel(Transform& root, Page& battlePage, Page& upgradePage) {
    engine::Image* panel =
        ui::image(root, "LowerPanel", {0, -880}, {1080, 170}, Color::white(), "ui/panel/dark", true);
    Transform& l = panel->transform();
    auto* handler = panel->gameObject().addComponent<LowerPanelChoiceHandler>();
    // Created before the icons so it is drawn behind them, and placed at -200, the battle icon's
    // position, to agree with the page chosen at the end.
    engine::Image* highlight =
        ui::image(l, "Choice", {-200, 0}, {240, 140}, Color{1, 1, 1, 0.9f}, "ui/button/blue", true);
    highlight->setRaycastTarget(false);
    handler->choiceIcon = highlight->gameObject().handle();

    // Each icon carries its own page link, so adding a page means one more call here plus a free x
    // position on the panel.
    auto icon = [&](const char* name, float x, const char* sprite, Page& page) {
        auto* i = imageButton<PageIcon>(l, name, {x, 0}, {104, 104}, sprite);
        i->linkedPage = page.handle<Page>();
        return i;
    };
    PageIcon* battle = icon("BattleIcon", -200, "ui/page/battle", battlePage);
    PageIcon* upgrade = icon("UpgradeIcon", 200, "ui/page/upgrade", upgradePage);
    // The closed marker is the icon's first child.
    engine::Image* closed =
        ui::image(upgrade->transform(), "Closed", {0, 0}, {120, 120}, Color{0.1f, 0.1f, 0.15f, 0.65f});
    // The marker covers the whole icon, so without this it would take the presses meant for the
    // icon.
    closed->setRaycastTarget(false);
    ui::image(closed->transform(), "Lock", {0, 0}, {70, 70}, Color::white(), "ui/lock")
        ->setRaycastTarget(false);
    // Both markers, this one and the red dot, start hidden, so a fresh panel shows a plain icon
    // until something turns them on.
    closed->gameObject().setActive(false);
    engine::Image* dot =
        ui::image(upgrade->transform(), "RedDot", {46, 46}, {44, 44}, Color::white(), "ui/badge/dot");
    dot->setRaycastTarget(false);
    dot->gameObject().setActive(false);
    // The notifier sits on the icon and not on the dot: the dot starts inactive, and components of
    // an inactive object are not created until it is shown.
    upgrade->gameObject().addComponent<Upgrade::UpgradeNotifier>()->redDot = dot->gameObject().handle();
    // Beside the icon, so the whole hand stays on the panel.
    pointer(l, "UpgradePointer", TutorialType::Upgrade, {290, 60}, "tutorial_upgrade", {-290, 80}, 820, 120);

    // The starting state must agree with the rest: the highlight is under the battle icon, and
    // buildUpgradePage leaves its page hidden.
    handler->currentIcon = battle->gameObject().handle();
    handler->currentPage = battlePage.gameObject().handle();
}

namespace {
// Fills a new sprite container on each install and binds it as a shared instance, so whatever
// resolves it from that container sees the same list.
class UpgradeSpriteContainerInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::Container& c) override {
        auto sprites = std::make_shared<Upgrade::UpgradeSpriteContainer>();
        // This array sets the order of elementsData and is independent of the enum's numbering.
        // kElementNames, however, is indexed by the enum value, so that table has to follow the
        // enum.
        const MagicClass order[] = {MagicClass::Air, MagicClass::Fire, MagicClass::Lightning,
                                    MagicClass::Water};
        for (MagicClass m : order) {
            // An element is represented by the icon of its Legendary magic, followed by the light
            // and dark panel sprites, which are the same for all four.
            sprites->elementsData.push_back(
                {m, {iconSpriteName(kElementNames[int(m)], "Legendary"), "ui/panel/light", "ui/panel/dark"}});
        }
        c.bindInstance(sprites);
    }
};
} // namespace

std::shared_ptr<engine::Installer> upgradeSpriteContainerInstaller() {
    return std::make_shared<UpgradeSpriteContainerInstaller>();
}

} // namespace content::menu
