/*
 * Turns a size and offset into a scaled box shape.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/core/dump.h"

namespace engine {

ColliderShape BoxCollider::shapeAt(Vec2 s) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = engine::scale(offset(), s);
    // Half sizes stay positive under a mirroring scale: width 2 at x scale -3 gives 3.
    shape.halfExtents = {std::fabs(size_.x * s.x) / 2, std::fabs(size_.y * s.y) / 2};
    return shape;
}

void BoxCollider::dump(DumpWriter& out) const {
    Collider::dump(out);
    out.set("sizeX", size_.x);
    out.set("sizeY", size_.y);
}

} // namespace engine
