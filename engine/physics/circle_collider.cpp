/*
 * Turns a radius and offset into a scaled circle shape.
 */
#include "engine/physics/circle_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/dump.h"

namespace engine {

ColliderShape CircleCollider::shapeAt(Vec2 s) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Circle;
    shape.center = engine::scale(offset(), s);
    // Signs are dropped before comparing: radius 0.5 at scale (2, -3) gives 1.5.
    shape.radius = std::fabs(radius_) * std::max(std::fabs(s.x), std::fabs(s.y));
    return shape;
}

void CircleCollider::dump(DumpWriter& out) const {
    Collider::dump(out);
    out.set("radius", radius_);
}

} // namespace engine
