// Binds the battle scene's one enemy registry in the scene's container, under its own type and
// both interfaces (the spawner writes through one, the character and magics read through the
// other); the container's start empties it.
#pragma once

#include "engine/di/installer.h"

namespace GameAssets::Scripts::Composition::SceneInstallers {

class EnemyInstaller : public engine::Installer {
public:
    void InstallBindings(engine::Container& container) override { BindEnemyHolder(container); }

private:
    void BindEnemyHolder(engine::Container& container);
};

} // namespace GameAssets::Scripts::Composition::SceneInstallers
