#include "game/composition/project_installers/wallet_installer.h"

#include "engine/di/container.h"
#include "game/wallet/wallet.h"

namespace GameAssets::Scripts::Composition::ProjectInstallers {

// Under its own type only, as the pause controller: its hooks and event interfaces are shared
// with other services, and the container finds the hooks on the instance.
void WalletInstaller::BindWallet(engine::Container& container) {
    container.bindNew<Wallet>();
}

} // namespace GameAssets::Scripts::Composition::ProjectInstallers
