/*
 * Each call builds new shared objects from the current configuration, so installers from two calls
 * bind separate assets, while one installer binds the same object each time it is used.
 */
#include "content/slot/so_installers.h"

#include "content/config/game_config.h"

namespace content {

std::vector<std::shared_ptr<engine::Installer>> slotMachineSOInstallers() {
    return {
        std::make_shared<ImagesStorageInstaller>(
            std::make_shared<GameAssets::Scripts::ImagesStorage>(gameConfig().images)),
        std::make_shared<MagicUpgradeDataContainerInstaller>(
            std::make_shared<GameAssets::Scripts::MagicUpgradeDataContainer>(gameConfig().magicUpgrades)),
        std::make_shared<ReelLevelsContainerInstaller>(
            std::make_shared<GameAssets::Scripts::ReelLevelsContainer>(gameConfig().reelLevels)),
    };
}

} // namespace content
