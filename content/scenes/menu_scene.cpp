// The main menu scene (a placeholder for now): its Play button opens the battle, the gear
// button (or Escape) the options; the menu music plays.
#include "content/options/options_ui.h"
#include "content/scenes/scenes.h"
#include "content/services/ad_offer_ui.h"
#include "content/services/developer_panel.h"
#include "content/ui/scene_button.h"
#include "content/ui/ui_builder.h"
#include "content/ui/wallet_ui.h"

namespace content {

using engine::Color;

void buildMainMenuScene(engine::Engine& engine) {
    engine::GameObject* canvas = placeholderScreen(engine, "menu_title", Color::rgba8(40, 60, 110));
    ui::sceneButton(canvas->transform(), "PlayButton", ui::loc("menu_play"), {0, -200}, {520, 160},
                    kBattleScene);
    options::addOptionsButton(canvas->transform(), {420, 840});
    ui::walletView(canvas->transform(), {130, 840});
    options::buildOptionsPanel(engine, false);
    options::addMusic(engine, "music/menu");
    services::addAdWidgets(engine, canvas->transform());
    services::addDeveloperPanel(engine, canvas->transform(), {0, -900});
}

} // namespace content
