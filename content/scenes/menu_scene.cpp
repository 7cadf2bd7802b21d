// The main menu scene: the saved location's picture behind everything, the wallet and the
// options button at the top, the battle page and the upgrade page, the lower panel of page
// icons, the tutorial pointers, the ad widgets and the developer panel; the menu music plays.
#include "content/art/art_kit.h"
#include "content/menu/menu_builder.h"
#include "content/options/options_ui.h"
#include "content/scenes/scenes.h"
#include "content/services/ad_offer_ui.h"
#include "content/services/developer_panel.h"
#include "content/ui/info_panel.h"
#include "content/ui/ui_builder.h"
#include "content/ui/wallet_ui.h"
#include "engine/assets/sprite_warm_up.h"
#include "engine/core/game_object.h"
#include "framework/yandex_games/bridge.h"
#include "game/menus/main_menu/battle_page.h"
#include "game/menus/main_menu/menu_pages.h"

namespace content {

using engine::Color;
using namespace GameAssets::Scripts::UI;

void buildMainMenuScene(engine::Engine& engine) {
    addSceneCamera(engine, Color::rgba8(40, 60, 110));
    engine::GameObject* canvas = ui::canvas(engine, "Canvas");
    auto& root = canvas->transform();

    engine::Image* background = ui::image(root, "Background", {0, 0}, {0, 0}, Color::rgba8(150, 150, 165));
    ui::stretch(background->transform());
    background->setRaycastTarget(false);
    background->gameObject().setActive(false); // the swapper reads its image when created
    background->gameObject().addComponent<LocationSwapper>()->backgroundImage =
        background->handle<engine::Image>();
    background->gameObject().setActive(true);

    auto* battlePage = menu::buildBattlePage(engine, root);
    auto* upgradePage = menu::buildUpgradePage(engine, root);
    menu::buildLowerPanel(root, *battlePage, *upgradePage);

    options::addOptionsButton(root, {420, 840});
    ui::walletView(root, {110, 840});
    options::buildOptionsPanel(engine, false);
    buildInfoPanel(engine);
    options::addMusic(engine, "music/menu");
    services::addAdWidgets(engine, root);
    services::DeveloperAction cheat{"dev_all_levels",
                                    [page = battlePage->handle<MainMenu::BattlePageUI::BattlePage>()] {
                                        if (auto* p = page.get()) p->SetCheat(!p->Cheat());
                                    }};
    services::addDeveloperPanel(engine, root, {-390, 750}, {cheat});

    engine::GameObject* initializer = engine.createObject("MenuInitializer");
    initializer->setActive(false);
    auto* menuInitializer = initializer->addComponent<MainMenu::MenuInitializer>();
    menuInitializer->pagesList = {battlePage->handle<MainMenu::Page>(),
                                  upgradePage->handle<MainMenu::Page>()};
    initializer->setActive(true);

    // While the menu stands idle, what the battle shows first is painted on the side, so the
    // battle's first frame and its first booster choice do not paint it.
    if (auto* warmUp = engine.module<engine::SpriteWarmUp>()) warmUp->paintAhead(battleOpeningSprites());

    // Last, once the menu is built: the web page hears that the game is ready.
    engine.createObject("GameReady")->addComponent<Tesk::YandexGames::YG_GameReady>();
}

} // namespace content
