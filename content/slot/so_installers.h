// The installers of the slot machine's shared configuration assets: each holds the one asset
// it binds as a single shared instance.
#pragma once

#include <memory>
#include <vector>

#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "game/magic/images_storage.h"
#include "game/magic/magic_upgrade_data_container.h"
#include "game/slot_machine/slot_info.h"

namespace content {

class ImagesStorageInstaller final : public engine::Installer {
public:
    explicit ImagesStorageInstaller(std::shared_ptr<GameAssets::Scripts::ImagesStorage> asset)
        : imagesStorage(std::move(asset)) {}
    std::shared_ptr<GameAssets::Scripts::ImagesStorage> imagesStorage;
    void InstallBindings(engine::Container& c) override { c.bindInstance(imagesStorage); }
};

class MagicUpgradeDataContainerInstaller final : public engine::Installer {
public:
    explicit MagicUpgradeDataContainerInstaller(
        std::shared_ptr<GameAssets::Scripts::MagicUpgradeDataContainer> asset)
        : magicUpgrade(std::move(asset)) {}
    std::shared_ptr<GameAssets::Scripts::MagicUpgradeDataContainer> magicUpgrade;
    void InstallBindings(engine::Container& c) override { c.bindInstance(magicUpgrade); }
};

class ReelLevelsContainerInstaller final : public engine::Installer {
public:
    explicit ReelLevelsContainerInstaller(std::shared_ptr<GameAssets::Scripts::ReelLevelsContainer> asset)
        : container(std::move(asset)) {}
    std::shared_ptr<GameAssets::Scripts::ReelLevelsContainer> container;
    void InstallBindings(engine::Container& c) override { c.bindInstance(container); }
};

// The three installers over the configuration read at start-up (gameConfig()).
std::vector<std::shared_ptr<engine::Installer>> slotMachineSOInstallers();

} // namespace content
