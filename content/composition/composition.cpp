#include "content/composition/composition.h"

namespace content {

std::vector<std::shared_ptr<engine::Installer>> projectInstallers() { return {}; }

void addSceneInstallers(engine::SceneContainers&) {}

} // namespace content
