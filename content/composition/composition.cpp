#include "content/composition/composition.h"

#include "content/scenes/scenes.h"
#include "content/slot/so_installers.h"

namespace content {

std::vector<std::shared_ptr<engine::Installer>> projectInstallers() { return {}; }

void addSceneInstallers(engine::SceneContainers& containers) {
    // The slot machine's configuration assets, read once and shared by the menu (upgrade
    // page) and the battle.
    for (auto& installer : slotMachineSOInstallers()) {
        containers.addSceneInstaller(kMainMenuScene, installer);
        containers.addSceneInstaller(kBattleScene, installer);
    }
}

} // namespace content
