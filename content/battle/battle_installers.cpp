#include "content/battle/battle_installers.h"

#include "content/battle/battle_builder.h"
#include "content/battle/battle_config.h"

namespace content {

BattleSOInstallers battleSOInstallers() {
    const std::vector<EnemyKindConfig> kinds = loadEnemyKinds();
    return {
        std::make_shared<LocationsConfigInstaller>(
            std::make_shared<GameAssets::Scripts::Stages::LocationsConfig>(loadLocations(kinds))),
        std::make_shared<EnemiesStatsContainerInstaller>(makeEnemiesStats(kinds)),
        std::make_shared<StageXpContainerInstaller>(
            std::make_shared<GameAssets::Scripts::StageXpContainer>(loadStageXp())),
    };
}

} // namespace content
