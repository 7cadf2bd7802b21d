#include "content/slot/so_installers.h"

#include "content/slot/slot_config.h"

namespace content {

std::vector<std::shared_ptr<engine::Installer>> slotMachineSOInstallers() {
    return {
        std::make_shared<ImagesStorageInstaller>(
            std::make_shared<GameAssets::Scripts::ImagesStorage>(loadImagesStorage())),
        std::make_shared<MagicUpgradeDataContainerInstaller>(
            std::make_shared<GameAssets::Scripts::MagicUpgradeDataContainer>(loadMagicUpgrades())),
        std::make_shared<ReelLevelsContainerInstaller>(
            std::make_shared<GameAssets::Scripts::ReelLevelsContainer>(loadReelLevels())),
    };
}

} // namespace content
