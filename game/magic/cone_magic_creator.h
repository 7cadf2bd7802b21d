// Spreading a magic as a cone of copies: the operations a fanned cast would need. Nothing in
// the game casts that way yet; the magics that offer it cast as their plain forms.
#pragma once

#include "engine/core/math.h"

namespace engine {
class Transform;
}

namespace GameAssets::Scripts {

class IConeMagicCreator {
public:
    virtual ~IConeMagicCreator() = default;
    // Copies at minus the angle, straight up and plus the angle.
    virtual void CreateCone(engine::Transform* attackPoint) = 0;
    // One copy from the attack point turned `degrees` from the up axis.
    virtual void CreateMagicAtAngle(engine::Transform* attackPoint, float degrees) = 0;
    // `direction` turned counter-clockwise by `degrees` in the plane.
    virtual engine::Vec3 RotateByAngle(engine::Vec3 direction, float degrees) const = 0;
};

// The plane turn the creators share.
engine::Vec3 RotateInPlane(engine::Vec3 direction, float degrees);

} // namespace GameAssets::Scripts
