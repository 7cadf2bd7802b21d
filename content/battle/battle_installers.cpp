/*
 * Turns the loaded battle configuration into shared assets, each held by the installer that binds
 * it.
 */
#include "content/battle/battle_installers.h"

#include "content/battle/battle_builder.h"
#include "content/battle/battle_config.h"

namespace content {

BattleSOInstallers battleSOInstallers() {
    return {
        std::make_shared<LocationsConfigInstaller>(
            std::make_shared<GameAssets::Scripts::Stages::LocationsConfig>(loadLocations())),
        std::make_shared<EnemiesStatsContainerInstaller>(makeEnemiesStats(loadEnemyKinds())),
        std::make_shared<StageXpContainerInstaller>(
            std::make_shared<GameAssets::Scripts::StageXpContainer>(loadStageXp())),
    };
}

} // namespace content
