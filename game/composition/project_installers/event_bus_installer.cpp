#include "game/composition/project_installers/event_bus_installer.h"

#include "engine/di/container.h"
#include "game/events/event_bus.h"

namespace GameAssets::Scripts::Composition::ProjectInstallers {

// Bound under its own type only. Its start-up and tear-down interfaces are shared with every
// other service, and a type is bound once per container; the container finds the hooks on the
// instance itself.
void EventBusInstaller::BindEventBus(engine::Container& container) {
    container.bindNew<EventBusSystem::EventBus>();
}

} // namespace GameAssets::Scripts::Composition::ProjectInstallers
