// A circle in its object's frame; non-uniform scale takes the larger axis.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class CircleCollider final : public Collider {
public:
    explicit CircleCollider(float radius = 0.5f, Vec2 offset = {}) : radius_(radius) { setOffset(offset); }

    float radius() const { return radius_; }
    void setRadius(float r) {
        radius_ = r;
        markChanged();
    }

    ColliderShape shapeAt(Vec2 scale) const override;
    std::string typeName() const override { return "CircleCollider"; }
    void dump(DumpWriter& out) const override;

private:
    float radius_;
};

} // namespace engine
