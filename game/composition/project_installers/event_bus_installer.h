// Binds the one EventBus of the run in the project container.
#pragma once

#include "engine/di/installer.h"

namespace GameAssets::Scripts::Composition::ProjectInstallers {

class EventBusInstaller : public engine::Installer {
public:
    void InstallBindings(engine::Container& container) override { BindEventBus(container); }

private:
    void BindEventBus(engine::Container& container);
};

} // namespace GameAssets::Scripts::Composition::ProjectInstallers
