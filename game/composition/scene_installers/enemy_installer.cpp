/*
 * All three types go into one bindNew call, so writers and readers of the registry share a single
 * EnemiesHolder.
 */
#include "game/composition/scene_installers/enemy_installer.h"

#include "engine/di/container.h"
#include "game/battle/enemies_holder.h"

namespace GameAssets::Scripts::Composition::SceneInstallers {

void EnemyInstaller::BindEnemyHolder(engine::Container& container) {
    container.bindNew<EnemiesHolder, IEnemyProvider, IEnemyRegister>();
}

} // namespace GameAssets::Scripts::Composition::SceneInstallers
