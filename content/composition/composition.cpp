#include "content/composition/composition.h"

#include "content/battle/battle_installers.h"
#include "content/boosters/booster_config.h"
#include "content/menu/menu_builder.h"
#include "content/scenes/scenes.h"
#include "content/slot/so_installers.h"
#include "game/composition/project_installers/event_bus_installer.h"
#include "game/composition/project_installers/pause_installer.h"
#include "game/composition/project_installers/wallet_installer.h"
#include "game/composition/scene_installers/enemy_installer.h"

namespace content {

using namespace GameAssets::Scripts::Composition::ProjectInstallers;

// The bus first: later services register with it when the container starts.
std::vector<std::shared_ptr<engine::Installer>> projectInstallers() {
    return {std::make_shared<EventBusInstaller>(), std::make_shared<PauseInstaller>(),
            std::make_shared<WalletInstaller>()};
}

void addSceneInstallers(engine::SceneContainers& containers) {
    // The slot machine's configuration assets, read once and shared by the menu (upgrade
    // page) and the battle.
    for (auto& installer : slotMachineSOInstallers()) {
        containers.addSceneInstaller(kMainMenuScene, installer);
        containers.addSceneInstaller(kBattleScene, installer);
    }
    // The battle's: locations for the menu's battle page and the battle, the rest for the
    // battle alone, with its one enemy registry.
    containers.addSceneInstaller(kMainMenuScene, menu::upgradeSpriteContainerInstaller());
    const BattleSOInstallers battle = battleSOInstallers();
    containers.addSceneInstaller(kMainMenuScene, battle.locations);
    containers.addSceneInstaller(kBattleScene, battle.locations);
    containers.addSceneInstaller(kBattleScene, battle.enemiesStats);
    containers.addSceneInstaller(kBattleScene, battle.stageXp);
    containers.addSceneInstaller(
        kBattleScene, std::make_shared<GameAssets::Scripts::Composition::SceneInstallers::EnemyInstaller>());
    // The booster catalogue, read and checked once.
    containers.addSceneInstaller(kBattleScene, std::make_shared<BoosterCatalogueInstaller>(
                                                   std::make_shared<BoosterCatalogue>(loadBoosters())));
}

} // namespace content
