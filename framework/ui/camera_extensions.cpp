/*
 * Measures a camera's view by projecting two opposite screen corners into the world and taking the
 * absolute x and y distances.
 */
#include "framework/ui/camera_extensions.h"

#include <cmath>

namespace Tesk {

engine::Vec2 Camera_Extensions::GetWorldSize(const engine::Camera& camera) {
    const engine::Vec2 screen = engine::currentScreenSize(camera.engine());
    const engine::Vec3 a = camera.screenToWorld({0, 0}, screen);
    const engine::Vec3 b = camera.screenToWorld(screen, screen);
    return {std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

} // namespace Tesk
