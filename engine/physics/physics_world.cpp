/*
 * Colliders join and leave a list here; their Box2D bodies are made and updated later, in
 * syncTransforms, which physics steps and queries call before they look at anything. A step then
 * lets Box2D refresh its contact list, compares the touching pairs with those of the step before
 * and tells the components on both sides about the new ones. Queries take rough candidates from
 * Box2D's tree, filter them by the object's current layer and test the exact shape. The id a
 * collider gets on joining orders overlap results and events and settles ties between ray hits.
 */
#include "engine/physics/physics_world.h"
#include "engine/core/callback_guard.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <box2d/box2d.h>

#include "engine/core/handle.h"
#include "engine/physics/collider.h"

namespace engine {

namespace {

// sync() stores the collider's address in the fixture, and remove() destroys the body with its
// fixture, so a fixture still in the world leads to a collider that has not left.
Collider* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}

Vec2 fromB2(b2Vec2 v) {
    return {v.x, v.y};
}

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Box2D rounds polygons by a skin of b2_polygonRadius for its solver; our shapes never
// collide, they only overlap, so boxes are kept exact.
b2PolygonShape exactBox(Vec2 halfExtents, Vec2 center) {
    b2PolygonShape box;
    box.SetAsBox(halfExtents.x, halfExtents.y, toB2(center), 0.f);
    box.m_radius = 0.f;
    return box;
}

// The smaller id fills the upper 32 bits, so both orders of a pair give one key: ids 7 and 3 give
// 3 << 32 | 7. Sorted keys run by the lower id, then the higher.
std::uint64_t pairKey(std::uint32_t ida, std::uint32_t idb) {
    return std::uint64_t{std::min(ida, idb)} << 32 | std::max(ida, idb);
}

// Gathers candidates by bounds alone and appends to the caller's vector, which has to be cleared
// first. Returning true keeps the query going.
class CollectFixtures final : public b2QueryCallback {
public:
    explicit CollectFixtures(std::vector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        out_.push_back(f);
        return true;
    }

private:
    std::vector<b2Fixture*>& out_;
};

} // namespace

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2(0.f, 0.f))) {
    world_->SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() {
    // The b2World frees every body; colliders that outlive the world just leave it.
    for (Collider* c : colliders_) {
        c->world_ = nullptr;
        c->body_ = nullptr;
        c->fixture_ = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
    auto* w = engine.module<PhysicsWorld>();
    if (!w) throw std::logic_error("the engine has no PhysicsWorld module");
    if (!w->engine_) w->bind(engine);
    return *w;
}

void PhysicsWorld::bind(Engine& engine) {
    // Set before the loop, because add() calls bind() while engine_ is null.
    engine_ = &engine;
    // Colliders enabled before the world was added have not joined it yet.
    for (Collider* c : engine.findComponents<Collider>())
        if (static_cast<Component*>(c)->live_ && !c->world_) add(*c);
}

void PhysicsWorld::onAdded(Engine& engine) {
    if (!engine_) bind(engine);
}

std::size_t PhysicsWorld::bodyCount() const {
    return std::size_t(world_->GetBodyCount());
}

void PhysicsWorld::add(Collider& c) {
    if (c.world_) return;
    if (!engine_) {
        bind(c.engine());
        // bind() may just have added this very collider; going on would list it twice.
        if (c.world_) return;
    }
    c.world_ = this;
    // A collider that leaves and rejoins gets a new id, so a pair it still touches counts as a new
    // contact.
    c.id_ = nextId_++;
    c.slot_ = colliders_.size();
    c.body_ = nullptr;
    c.fixture_ = nullptr;
    colliders_.push_back(&c);
    // Joining need not move the transform sequence, so without this flag syncTransforms could
    // return early and leave the collider without a body.
    changed_ = true;
}

void PhysicsWorld::remove(Collider& c) {
    if (c.world_ != this) return;
    if (c.body_) world_->DestroyBody(c.body_);
    // The last collider fills the gap, which makes removal constant-time but breaks joining order:
    // taking A out of A, B, C leaves C, B, with C now in slot 0. Queries therefore sort by id_.
    Collider* last = colliders_.back();
    colliders_[c.slot_] = last;
    last->slot_ = c.slot_;
    colliders_.pop_back();
    c.world_ = nullptr;
    c.body_ = nullptr;
    c.fixture_ = nullptr;
}

void PhysicsWorld::onObjectDestroyed(GameObject& object) {
    // Colliders leave on being disabled; this only guards against a collider that missed it.
    for (auto& comp : object.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->world_ == this) remove(*c);
}

bool PhysicsWorld::takesPart(const Collider& c) const {
    return c.world_ == this && c.isActiveAndEnabled();
}

void PhysicsWorld::syncTransforms() {
    if (!engine_) return; // unbound: no collider has joined
    const std::uint64_t sequence = engine_->transformStamp();
    if (!changed_ && sequence == syncedSequence_) return;
    bool retry = false;
    for (Collider* c : colliders_) {
        if (c->body_ && c->fixture_ && !c->changed_ && !movedSince(*c, c->syncedAt_)) continue;
        sync(*c);
        // sync() leaves changed_ set on a collider whose transform or shape was not finite.
        // Carrying that into the world's flag makes the next call look again even if no transform
        // has changed.
        retry = retry || c->changed_;
    }
    changed_ = retry;
    syncedSequence_ = sequence;
}

// Moving a parent moves the collider too, so the whole chain up to the root is checked. With a
// last sync at 10, a parent changed at 12 counts as moved and one changed at 10 does not.
bool PhysicsWorld::movedSince(const Collider& c, std::uint64_t sequence) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (t->changedAt() > sequence) return true;
    return false;
}

void PhysicsWorld::sync(Collider& c) {
    const Transform& t = c.transform();
    const Vec2 position = t.position().xy();
    // Turning a rotation into angles is the dearest part of a sync: only when it changed.
    const Quat rotation = t.rotation();
    // The cached angle is used only once a body exists, since syncedRotation_ may be left from an
    // earlier stay in a world. Box2D takes radians.
    const float angle =
        c.body_ && rotation == c.syncedRotation_ ? c.syncedAngle_ : rotation.toEuler().z * mathf::kDegToRad;
    const Vec3 s = t.lossyScale();
    const ColliderShape shape = c.shapeAt({s.x, s.y});
    const bool trigger = c.isTrigger_;
    // A degenerate transform would corrupt Box2D's tree: keep the last good state.
    if (!finite(position) || !std::isfinite(angle) || !finite(shape.center) || !finite(shape.halfExtents) ||
        !std::isfinite(shape.radius)) {
        c.changed_ = true; // look again next time
        return;
    }
    c.changed_ = false;
    c.syncedAt_ = engine_->transformStamp();

    if (!c.body_) {
        b2BodyDef def;
        def.type = trigger ? b2_dynamicBody : b2_staticBody;
        def.position = toB2(position);
        def.angle = angle;
        def.allowSleep = false;
        def.gravityScale = 0.f;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.body_ = world_->CreateBody(&def);
        c.syncedPosition_ = position;
        c.syncedAngle_ = angle;
        c.syncedRotation_ = rotation;
        c.syncedTrigger_ = trigger;
    } else {
        bool place = position != c.syncedPosition_ || angle != c.syncedAngle_;
        if (trigger != c.syncedTrigger_) {
            c.body_->SetType(trigger ? b2_dynamicBody : b2_staticBody);
            if (c.fixture_) c.fixture_->SetSensor(trigger);
            c.syncedTrigger_ = trigger;
            // SetType drops the body's contacts but does not make the next step look for
            // new ones before colliding; placing the body does.
            place = true;
        }
        if (place) {
            c.body_->SetTransform(toB2(position), angle);
            c.syncedPosition_ = position;
            c.syncedAngle_ = angle;
        }
        // Kept even when the angle came out the same, so that a turn about another axis is not
        // converted again at the next sync.
        c.syncedRotation_ = rotation;
    }

    // A changed shape needs a new fixture, and destroying the old one drops its contacts. The
    // collider keeps its id, so a pair still touching after the next step is not reported again.
    if (c.fixture_ && shape == c.syncedShape_) return;
    if (c.fixture_) c.body_->DestroyFixture(c.fixture_);
    b2FixtureDef fd;
    fd.isSensor = trigger;
    fd.density = 0.f;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    b2PolygonShape box;
    b2CircleShape circle;
    if (shape.kind == ColliderShape::Kind::Box) {
        box = exactBox(shape.halfExtents, shape.center);
        fd.shape = &box;
    } else {
        circle.m_p = toB2(shape.center);
        circle.m_radius = shape.radius;
        fd.shape = &circle;
    }
    // Box2D clones the shape, so the local box and circle may go out of scope.
    c.fixture_ = c.body_->CreateFixture(&fd);
    c.syncedShape_ = shape;
}

void PhysicsWorld::onPhysicsStep(Engine& engine, float dt) {
    if (!engine_) bind(engine);
    syncTransforms();
    // Without gravity or velocities, and with sensors as the only dynamic bodies, the step moves
    // nothing. It is run to bring the contact list up to date, so one iteration of each kind is
    // enough.
    world_->Step(dt, 1, 1);
    findBeganContacts();
    if (began_.empty()) return;

    // Handlers may destroy, deactivate or create anything: from here on only weak handles.
    std::vector<std::pair<Handle<Collider>, Handle<Collider>>> events;
    events.reserve(began_.size());
    for (auto& b : began_)
        events.emplace_back(b.a->handle<Collider>(), b.b->handle<Collider>());
    began_.clear();
    for (auto& [ha, hb] : events) {
        auto a = ha.lock(), b = hb.lock();
        if (!a || !b) continue;
        deliver(*a, *b);
        deliver(*b, *a);
    }
}

void PhysicsWorld::findBeganContacts() {
    touchingNext_.clear();
    began_.clear();
    for (b2Contact* contact = world_->GetContactList(); contact; contact = contact->GetNext()) {
        // Box2D keeps a contact as soon as the bounds overlap; the shapes themselves may still be
        // apart.
        if (!contact->IsTouching()) continue;
        Collider* a = colliderOf(contact->GetFixtureA());
        Collider* b = colliderOf(contact->GetFixtureB());
        if (!a->isTrigger_ && !b->isTrigger_) continue;
        if (&a->gameObject() == &b->gameObject()) continue;
        if (a->id_ > b->id_) std::swap(a, b);
        const std::uint64_t key = pairKey(a->id_, b->id_);
        touchingNext_.push_back(key);
        // touching_ still holds the sorted keys of the previous step here. A pair that parts for
        // one step drops out of it and is reported again when it next touches.
        if (!std::binary_search(touching_.begin(), touching_.end(), key)) began_.push_back({key, a, b});
    }
    std::sort(touchingNext_.begin(), touchingNext_.end());
    std::swap(touching_, touchingNext_);
    // Box2D's contact list has no useful order; by key, the pairs 2-9, 1-5 and 2-4 are delivered
    // as 1-5, 2-4, 2-9.
    std::sort(began_.begin(), began_.end(), [](const Began& x, const Began& y) { return x.key < y.key; });
}

void PhysicsWorld::deliver(Collider& self, Collider& other) {
    // Keeps the object alive while its own handlers run, even if one of them destroys it.
    std::shared_ptr<GameObject> object = self.gameObject().shared_from_this();
    const auto components = object->components(); // handlers may add or remove components
    for (auto& comp : components) {
        // Checked before each handler: once one of them disables either collider, the remaining
        // components hear nothing, and neither does the other side if its turn is still to come.
        if (!takesPart(self) || !takesPart(other)) return;
        if (comp->owner_ != object.get() || !comp->isActiveAndEnabled()) continue;
        runGuarded("contact", *comp, [&] { comp->onContactBegan(other); });
    }
}

// The shape is given around its own origin and placed at `center` without rotation. A center that
// is not finite finds nothing.
template <class Shape>
std::vector<Collider*> PhysicsWorld::overlap(const Shape& shape, Vec2 center, LayerMask mask) {
    syncTransforms();
    std::vector<Collider*> out;
    if (!finite(center)) return out;
    b2Transform xf;
    xf.SetIdentity();
    xf.p = toB2(center);
    b2AABB bounds;
    shape.ComputeAABB(&bounds, xf, 0);
    candidates_.clear();
    CollectFixtures collect(candidates_);
    world_->QueryAABB(&collect, bounds);
    for (b2Fixture* f : candidates_) {
        Collider* c = colliderOf(f);
        if (!mask.contains(c->gameObject().layer())) continue;
        // Box2D's tree holds slightly enlarged bounds, so a candidate may still lie apart from the
        // shape.
        if (b2TestOverlap(&shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) out.push_back(c);
    }
    std::sort(out.begin(), out.end(), [](const Collider* x, const Collider* y) { return x->id_ < y->id_; });
    return out;
}

std::vector<Collider*> PhysicsWorld::overlapBox(Vec2 center, Vec2 size, LayerMask mask) {
    if (!finite(size)) return {};
    // `size` is the full extent and its sign is ignored: (4, -2) gives half extents (2, 1).
    return overlap(exactBox({std::fabs(size.x) / 2, std::fabs(size.y) / 2}, {}), center, mask);
}

std::vector<Collider*> PhysicsWorld::overlapCircle(Vec2 center, float radius, LayerMask mask) {
    if (!std::isfinite(radius)) return {};
    b2CircleShape circle;
    circle.m_radius = std::fabs(radius);
    return overlap(circle, center, mask);
}

std::vector<RayHit> PhysicsWorld::rayAll(Vec2 origin, Vec2 direction, float length, LayerMask mask) {
    syncTransforms();
    std::vector<RayHit> hits;
    const Vec2 dir = direction.normalized();
    // Written as a negation so that a NaN length is refused along with zero and negative ones.
    if (!(length > 0) || !finite(origin) || !finite(dir) || dir == Vec2{}) return hits;
    // Has to come before the end point is computed: an infinite length times a zero component of
    // dir would give NaN.
    length = std::min(length, kMaxRayLength);

    class Collect final : public b2RayCastCallback {
    public:
        Collect(std::vector<RayHit>& out, LayerMask m, float len) : out_(out), mask_(m), length_(len) {}
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider* c = colliderOf(f);
            if (!mask_.contains(c->gameObject().layer())) return -1.f; // skip it, go on
            // The fraction is of the capped length: 0.25 of a ray of length 10 is a hit at
            // distance 2.5.
            out_.push_back({c, fromB2(point), fromB2(normal), fraction * length_});
            return 1.f; // keep the full length: we want every hit
        }

    private:
        std::vector<RayHit>& out_;
        LayerMask mask_;
        float length_;
    } collect(hits, mask, length);
    world_->RayCast(&collect, toB2(origin), toB2(origin + dir * length));

    // Box2D never reports a shape the ray starts inside.
    candidates_.clear();
    CollectFixtures around(candidates_);
    b2AABB at;
    at.lowerBound = at.upperBound = toB2(origin);
    world_->QueryAABB(&around, at);
    for (b2Fixture* f : candidates_) {
        Collider* c = colliderOf(f);
        if (!mask.contains(c->gameObject().layer()) || !f->TestPoint(toB2(origin))) continue;
        // An origin exactly on a circle's edge can be found by both the ray cast and the point
        // test; each collider is listed once.
        if (std::any_of(hits.begin(), hits.end(), [c](const RayHit& h) { return h.collider == c; })) continue;
        hits.push_back({c, origin, -dir, 0.f});
    }
    std::sort(hits.begin(), hits.end(), [](const RayHit& x, const RayHit& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.collider->id_ < y.collider->id_;
    });
    return hits;
}

namespace physics {

// The helpers below look the world up on every call, so they too bind it on first use and throw
// when the engine has none.
PhysicsWorld& world(Engine& engine) {
    return PhysicsWorld::of(engine);
}

std::vector<Collider*> overlapBox(Engine& engine, Vec2 center, Vec2 size, LayerMask mask) {
    return world(engine).overlapBox(center, size, mask);
}

std::vector<Collider*> overlapCircle(Engine& engine, Vec2 center, float radius, LayerMask mask) {
    return world(engine).overlapCircle(center, radius, mask);
}

std::vector<RayHit> rayAll(Engine& engine, Vec2 origin, Vec2 direction, float length, LayerMask mask) {
    return world(engine).rayAll(origin, direction, length, mask);
}

} // namespace physics

} // namespace engine
