// Binds the one PauseController of the run in the project container (after the EventBus it
// registers with).
#pragma once

#include "engine/di/installer.h"

namespace GameAssets::Scripts::Composition::ProjectInstallers {

class PauseInstaller : public engine::Installer {
public:
    void InstallBindings(engine::Container& container) override { BindPauseController(container); }

private:
    void BindPauseController(engine::Container& container);
};

} // namespace GameAssets::Scripts::Composition::ProjectInstallers
