// The size of a camera's view in world units.
#pragma once

#include "engine/core/math.h"
#include "engine/render/camera.h"

namespace Tesk {

class Camera_Extensions {
public:
    // Width and height between the world points of the viewport's corners.
    static engine::Vec2 GetWorldSize(const engine::Camera& camera);
};

} // namespace Tesk
