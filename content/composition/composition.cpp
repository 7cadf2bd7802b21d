#include "content/composition/composition.h"

#include "content/scenes/scenes.h"
#include "content/slot/so_installers.h"
#include "game/composition/project_installers/event_bus_installer.h"
#include "game/composition/project_installers/pause_installer.h"

namespace content {

using namespace GameAssets::Scripts::Composition::ProjectInstallers;

// The bus first: later services register with it when the container starts.
std::vector<std::shared_ptr<engine::Installer>> projectInstallers() {
    return {std::make_shared<EventBusInstaller>(), std::make_shared<PauseInstaller>()};
}

void addSceneInstallers(engine::SceneContainers& containers) {
    // The slot machine's configuration assets, read once and shared by the menu (upgrade
    // page) and the battle.
    for (auto& installer : slotMachineSOInstallers()) {
        containers.addSceneInstaller(kMainMenuScene, installer);
        containers.addSceneInstaller(kBattleScene, installer);
    }
}

} // namespace content
