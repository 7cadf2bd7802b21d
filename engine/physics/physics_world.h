// The 2D physics of an engine, on Box2D: keeps every enabled collider's shape in step with
// its transform, finds trigger contacts each physics step and answers queries (overlap box,
// overlap circle, ray-all) by layer mask. Add it once: engine.addModule(std::make_shared<
// PhysicsWorld>()); colliders enabled before it was added join it then.
//
// Box2D only reports contacts when one body is dynamic, also for sensors, and a sleeping
// body is not woken by being moved. So triggers are dynamic, never-sleeping sensor bodies
// in a world without gravity, solid colliders are static bodies, and both are placed with
// SetTransform whenever their transform changed. Nothing is ever pushed or simulated.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/physics/layers.h"

class b2World;
class b2Fixture;

namespace engine {

class Collider;

struct RayHit {
    Collider* collider = nullptr;
    Vec2 point;  // where the ray enters the shape (its origin when it starts inside)
    Vec2 normal; // surface normal there (against the ray when it starts inside)
    float distance = 0;
};

class PhysicsWorld : public EngineModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The engine's world; throws std::logic_error when none was added.
    static PhysicsWorld& of(Engine& engine);

    // Every collider overlapping the shape, in the order they joined the world. Exact
    // shapes: touching counts, anything apart does not. Triggers are found too.
    std::vector<Collider*> overlapBox(Vec2 center, Vec2 size, LayerMask mask = LayerMask::everything());
    std::vector<Collider*> overlapCircle(Vec2 center, float radius, LayerMask mask = LayerMask::everything());
    // Every collider the ray crosses within `length`, nearest first. A collider the ray
    // starts inside is a hit at distance 0. An infinite length means kMaxRayLength.
    std::vector<RayHit> rayAll(Vec2 origin, Vec2 direction, float length,
                               LayerMask mask = LayerMask::everything());
    static constexpr float kMaxRayLength = 1e6f;

    // Brings Box2D up to date with every collider's transform and settings. Physics steps
    // and queries do it themselves, so queries see objects where they are now. Only
    // colliders that moved or changed since the last sync cost anything, and when no
    // transform anywhere changed nothing is looked at.
    void syncTransforms();

    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t bodyCount() const;

    // EngineModule
    void onAdded(Engine& engine) override;
    void onPhysicsStep(Engine& engine, float dt) override;
    void onObjectDestroyed(GameObject& object) override;

private:
    friend class Collider;
    struct Began {
        std::uint64_t key;
        Collider* a;
        Collider* b;
    };
    void bind(Engine& engine);
    void add(Collider& c);
    void remove(Collider& c);
    void sync(Collider& c);
    static bool movedSince(const Collider& c, std::uint64_t sequence);
    void findBeganContacts();
    void deliver(Collider& self, Collider& other);
    bool takesPart(const Collider& c) const;
    template <class Shape> std::vector<Collider*> overlap(const Shape& shape, Vec2 center, LayerMask mask);

    std::unique_ptr<b2World> world_;
    Engine* engine_ = nullptr;
    std::vector<Collider*> colliders_;
    // Nothing needs a sync while the transform sequence is still syncedSequence_ and no
    // collider joined or changed its settings (changed_).
    bool changed_ = true;
    std::uint64_t syncedSequence_ = 0;
    std::vector<b2Fixture*> candidates_; // scratch for queries, kept to spare allocations
    std::uint32_t nextId_ = 1;
    // Pairs of collider ids touching after the last step, sorted.
    std::vector<std::uint64_t> touching_;
    std::vector<std::uint64_t> touchingNext_;
    std::vector<Began> began_;
};

namespace physics {
// Queries on the given engine's PhysicsWorld (see PhysicsWorld::of); a component passes its
// own engine().
PhysicsWorld& world(Engine& engine);
std::vector<Collider*> overlapBox(Engine& engine, Vec2 center, Vec2 size,
                                  LayerMask mask = LayerMask::everything());
std::vector<Collider*> overlapCircle(Engine& engine, Vec2 center, float radius,
                                     LayerMask mask = LayerMask::everything());
std::vector<RayHit> rayAll(Engine& engine, Vec2 origin, Vec2 direction, float length,
                           LayerMask mask = LayerMask::everything());
} // namespace physics

} // namespace engine
