/*
 * Passes enabling, disabling and settings changes on to the PhysicsWorld; joining goes through the
 * engine's module, while leaving and change marks use the world_ pointer that joining set.
 */
#include "engine/physics/collider.h"

#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {

void Collider::onEnabled() {
    if (auto* w = engine().module<PhysicsWorld>()) w->add(*this);
}

void Collider::onDisabled() {
    if (world_) world_->remove(*this);
}

void Collider::markChanged() {
    changed_ = true;
    if (world_) world_->changed_ = true;
}

void Collider::dump(DumpWriter& out) const {
    out.set("isTrigger", isTrigger_);
    out.set("offsetX", offset_.x);
    out.set("offsetY", offset_.y);
}

} // namespace engine
