#include "game/composition/project_installers/pause_installer.h"

#include "engine/di/container.h"
#include "game/pause/pause_controller.h"

namespace GameAssets::Scripts::Composition::ProjectInstallers {

// Bound under its own type only: its start-up, tear-down and event-receiver interfaces are
// shared with other services (the wallet receives two of the same events), and a type is
// bound once per container. The container finds the hooks on the instance itself, and the
// controller registers with the bus on its own.
void PauseInstaller::BindPauseController(engine::Container& container) {
    container.bindNew<Pause::PauseController>();
}

} // namespace GameAssets::Scripts::Composition::ProjectInstallers
