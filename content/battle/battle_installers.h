// The installers of the battle's shared configuration assets (locations and their stages,
// enemy kinds, experience thresholds): each holds the one asset it binds.
#pragma once

#include <memory>
#include <vector>

#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "game/battle/enemy_stats.h"
#include "game/battle/experience.h"
#include "game/battle/stages.h"

namespace content {

class LocationsConfigInstaller final : public engine::Installer {
public:
    explicit LocationsConfigInstaller(std::shared_ptr<GameAssets::Scripts::Stages::LocationsConfig> asset)
        : locationsConfigInstaller(std::move(asset)) {}
    std::shared_ptr<GameAssets::Scripts::Stages::LocationsConfig> locationsConfigInstaller;
    void InstallBindings(engine::Container& c) override { c.bindInstance(locationsConfigInstaller); }
};

class EnemiesStatsContainerInstaller final : public engine::Installer {
public:
    explicit EnemiesStatsContainerInstaller(std::shared_ptr<GameAssets::Scripts::EnemiesStatsContainer> asset)
        : statsContainer(std::move(asset)) {}
    std::shared_ptr<GameAssets::Scripts::EnemiesStatsContainer> statsContainer;
    void InstallBindings(engine::Container& c) override { c.bindInstance(statsContainer); }
};

class StageXpContainerInstaller final : public engine::Installer {
public:
    explicit StageXpContainerInstaller(std::shared_ptr<GameAssets::Scripts::StageXpContainer> asset)
        : stageXpContainer(std::move(asset)) {}
    std::shared_ptr<GameAssets::Scripts::StageXpContainer> stageXpContainer;
    void InstallBindings(engine::Container& c) override { c.bindInstance(stageXpContainer); }
};

struct BattleSOInstallers {
    std::shared_ptr<engine::Installer> locations; // the menu's battle page reads it too
    std::shared_ptr<engine::Installer> enemiesStats;
    std::shared_ptr<engine::Installer> stageXp;
};

// Over assets read once from assets/config and checked against each other (throws ConfigError).
BattleSOInstallers battleSOInstallers();

} // namespace content
