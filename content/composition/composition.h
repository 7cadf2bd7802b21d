// Which installers build the project container and each scene's container.
#pragma once

#include <memory>
#include <vector>

#include "engine/di/installer.h"
#include "engine/di/scene_containers.h"

namespace content {

std::vector<std::shared_ptr<engine::Installer>> projectInstallers();
void addSceneInstallers(engine::SceneContainers& containers);

} // namespace content
