// An axis-aligned box in its object's frame (it turns with the object's rotation about z).
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(Vec2 size = {1, 1}, Vec2 offset = {}) : size_(size) { setOffset(offset); }

    Vec2 size() const { return size_; }
    void setSize(Vec2 s) {
        size_ = s;
        markChanged();
    }

    ColliderShape shapeAt(Vec2 scale) const override;
    std::string typeName() const override { return "BoxCollider"; }
    void dump(DumpWriter& out) const override;

private:
    Vec2 size_;
};

} // namespace engine
