// The main menu's pages built from the art kit and the configuration: the battle page (a
// location's picture with its level buttons, arrows, the play button), the upgrade page (an
// element's header, reel preview and three upgrade slots), the lower panel of page icons with
// the upgrade badge, and the tutorial pointers.
#pragma once

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/object_template.h"
#include "engine/di/installer.h"
#include "game/battle/stages.h"
#include "game/menus/main_menu/battle_page.h"
#include "game/menus/main_menu/upgrade_page.h"

namespace content::menu {

// The menu picture of location `index`: a LocationModel with one LevelButtonController per
// level, placed at the profile's level button places.
engine::ObjectTemplate locationModelTemplate(const GameAssets::Scripts::Stages::LocationProfile& profile,
                                             int index);

GameAssets::Scripts::UI::MainMenu::BattlePageUI::BattlePage* buildBattlePage(engine::Engine& engine,
                                                                             engine::Transform& root);
GameAssets::Scripts::UI::MainMenu::UpgradePage::UpgradePage* buildUpgradePage(engine::Engine& engine,
                                                                              engine::Transform& root);
// The icons of the two pages; the battle page starts chosen.
void buildLowerPanel(engine::Transform& root, GameAssets::Scripts::UI::MainMenu::Page& battlePage,
                     GameAssets::Scripts::UI::MainMenu::Page& upgradePage);

// The page's element list and sprites, bound in the menu scene.
std::shared_ptr<engine::Installer> upgradeSpriteContainerInstaller();

} // namespace content::menu
