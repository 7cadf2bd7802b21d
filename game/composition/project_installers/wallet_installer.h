// Binds the one Wallet of the run in the project container (after the EventBus it registers
// with).
#pragma once

#include "engine/di/installer.h"

namespace GameAssets::Scripts::Composition::ProjectInstallers {

class WalletInstaller : public engine::Installer {
public:
    void InstallBindings(engine::Container& container) override { BindWallet(container); }

private:
    void BindWallet(engine::Container& container);
};

} // namespace GameAssets::Scripts::Composition::ProjectInstallers
