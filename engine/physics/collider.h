// Base of the 2D colliders (box, circle): a shape on its object's layer that follows the
// object's transform, either solid or a trigger. While it is enabled on an active object it
// takes part in the engine's PhysicsWorld: queries find it, and contacts with triggers are
// reported to the components of both objects through Component::onContactBegan.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;

// A collider's shape in its object's frame, already scaled; what the world builds from.
struct ColliderShape {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 center;
    Vec2 halfExtents; // boxes
    float radius = 0; // circles
    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    // A trigger reports contacts and never pushes anything; solid colliders only report
    // contacts with triggers.
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on) {
        isTrigger_ = on;
        markChanged();
    }
    // Centre of the shape in the object's local space (scaled and rotated with it).
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o) {
        offset_ = o;
        markChanged();
    }

    // The first T on this object or up its parents: hit boxes usually sit on children of
    // the object that owns the behaviour.
    template <class T> T* findInParents() const { return gameObject().getComponentInParent<T>(); }

    // True while the collider is part of a PhysicsWorld (enabled, active, a world present).
    bool inWorld() const { return world_ != nullptr; }

    // The shape for an object whose lossy scale is `scale`.
    virtual ColliderShape shapeAt(Vec2 scale) const = 0;

    void dump(DumpWriter& out) const override;

protected:
    Collider() = default;
    void onEnabled() final;
    void onDisabled() final;
    // Settings the shape depends on changed: the world re-reads it before its next query.
    void markChanged();

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    Vec2 offset_;

    // Owned by the world while inWorld().
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    std::uint32_t id_ = 0; // new for every time the collider joins the world
    std::size_t slot_ = 0; // index in the world's list
    // What Box2D was last given, so unchanged colliders cost no update: the transform
    // sequence at that time (see Transform::changedAt) and the values.
    bool changed_ = true;
    std::uint64_t syncedAt_ = 0;
    Vec2 syncedPosition_;
    float syncedAngle_ = 0;
    Quat syncedRotation_;
    ColliderShape syncedShape_;
    bool syncedTrigger_ = false;
};

} // namespace engine
