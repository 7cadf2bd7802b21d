// Cost of the 2D physics: one physics step with 200 solid colliders and 50 moving triggers,
// and queries over the same scene, beside the same queries asked of a bare Box2D world
// holding the same shapes (the floor our queries are measured against).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_world.h"

using namespace engine;

namespace {

// The layer the colliders sit on (the engine names none but "Default").
constexpr int kEnemy = 8;

constexpr float kStep = 0.02f; // a frame of this length runs exactly one physics step

// Sweeps its object around a circle, moved through its transform every physics step.
class Orbit : public Component {
public:
    Orbit(Vec2 centre, float radius, float phase) : centre_(centre), radius_(radius), phase_(phase) {}
    int contacts = 0;

protected:
    void physicsStep() override {
        phase_ += 0.15f;
        transform().setPosition(centre_ + Vec2{std::cos(phase_), std::sin(phase_)} * radius_);
    }
    void onContactBegan(Collider&) override { ++contacts; }

private:
    Vec2 centre_;
    float radius_, phase_;
};

struct Scene {
    Engine engine;
    PhysicsWorld* world = engine.addModule(std::make_shared<PhysicsWorld>());

    Scene() {
        // 200 solid boxes on a 20 x 10 grid, 1.5 apart, on the enemy layer.
        for (int i = 0; i < 200; ++i) {
            GameObject* o = engine.createObject("Enemy");
            o->setLayer(kEnemy);
            o->transform().setPosition({float(i % 20) * 1.5f, float(i / 20) * 1.5f});
            o->addComponent<BoxCollider>(Vec2{1, 1});
        }
        // 50 trigger circles orbiting over the grid.
        for (int i = 0; i < 50; ++i) {
            GameObject* o = engine.createObject("Spark");
            auto* c = o->addComponent<CircleCollider>(0.4f);
            c->setIsTrigger(true);
            o->addComponent<Orbit>(Vec2{float(i % 10) * 3.f, float(i / 10) * 3.f}, 2.f, float(i));
        }
        engine.frame(kStep); // bodies made, first contacts found
    }
};

void BM_PhysicsFrame(benchmark::State& state) {
    Scene s;
    for (auto _ : state)
        s.engine.frame(kStep);
    state.counters["colliders"] = double(s.world->colliderCount());
}
BENCHMARK(BM_PhysicsFrame)->Unit(benchmark::kMicrosecond);

Vec2 orbitPoint(std::size_t i, float phase) {
    const float a = phase + float(i);
    return {float(i % 10) * 3.f + 2.f * std::cos(a), float(i / 10) * 3.f + 2.f * std::sin(a)};
}

void BM_PhysicsWorldStep(benchmark::State& state) {
    Scene s;
    auto triggers = s.engine.findComponents<Orbit>();
    float phase = 0;
    for (auto _ : state) {
        phase += 0.15f;
        for (std::size_t i = 0; i < triggers.size(); ++i)
            triggers[i]->transform().setPosition(orbitPoint(i, phase));
        s.world->onPhysicsStep(s.engine, kStep);
    }
}
BENCHMARK(BM_PhysicsWorldStep)->Unit(benchmark::kMicrosecond);

void BM_OverlapBox(benchmark::State& state) {
    Scene s;
    const LayerMask enemy = LayerMask::of(kEnemy);
    std::size_t found = 0;
    for (auto _ : state) {
        auto hits = s.world->overlapBox({14, 7}, {6, 6}, enemy);
        found = hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["found"] = double(found);
}
BENCHMARK(BM_OverlapBox)->Unit(benchmark::kMicrosecond);

// A query after the 50 triggers moved: those are re-placed, the 200 still ones only looked at.
void BM_OverlapBoxAfterMoves(benchmark::State& state) {
    Scene s;
    auto triggers = s.engine.findComponents<Orbit>();
    const LayerMask enemy = LayerMask::of(kEnemy);
    float phase = 0;
    for (auto _ : state) {
        phase += 0.15f;
        for (std::size_t i = 0; i < triggers.size(); ++i)
            triggers[i]->transform().setPosition(orbitPoint(i, phase));
        auto hits = s.world->overlapBox({14, 7}, {6, 6}, enemy);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_OverlapBoxAfterMoves)->Unit(benchmark::kMicrosecond);

void BM_RayAll(benchmark::State& state) {
    Scene s;
    std::size_t found = 0;
    for (auto _ : state) {
        auto hits = s.world->rayAll({-1, 0.2f}, {1, 0.3f}, 40);
        found = hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = double(found);
}
BENCHMARK(BM_RayAll)->Unit(benchmark::kMicrosecond);

// The same 250 shapes straight in Box2D, placed where the scene's are after its first frame.
struct BareWorld {
    b2World world{b2Vec2(0.f, 0.f)};
    BareWorld() {
        for (int i = 0; i < 200; ++i) {
            b2BodyDef def;
            def.position.Set(float(i % 20) * 1.5f, float(i / 20) * 1.5f);
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f);
            box.m_radius = 0.f;
            world.CreateBody(&def)->CreateFixture(&box, 0.f);
        }
        for (int i = 0; i < 50; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            const float phase = float(i) + 0.15f;
            def.position.Set(float(i % 10) * 3.f + 2.f * std::cos(phase),
                             float(i / 10) * 3.f + 2.f * std::sin(phase));
            b2CircleShape circle;
            circle.m_radius = 0.4f;
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.isSensor = true;
            world.CreateBody(&def)->CreateFixture(&fd);
        }
    }
};

// Box2D's own overlap query: fat-box candidates narrowed by an exact test, static bodies
// only (what the enemy-layer mask keeps).
struct BareOverlapQuery {
    b2PolygonShape shape;
    b2Transform xf;
    b2AABB bounds;
    BareOverlapQuery() {
        shape.SetAsBox(3.f, 3.f);
        shape.m_radius = 0.f;
        xf.SetIdentity();
        xf.p.Set(14.f, 7.f);
        shape.ComputeAABB(&bounds, xf, 0);
    }
    std::vector<b2Fixture*> run(b2World& world) const {
        struct Collect final : b2QueryCallback {
            std::vector<b2Fixture*> found;
            bool ReportFixture(b2Fixture* f) override {
                found.push_back(f);
                return true;
            }
        } collect;
        world.QueryAABB(&collect, bounds);
        std::vector<b2Fixture*> hits;
        for (b2Fixture* f : collect.found)
            if (f->GetBody()->GetType() == b2_staticBody &&
                b2TestOverlap(&shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform()))
                hits.push_back(f);
        return hits;
    }
};

void BM_OverlapBoxBareBox2D(benchmark::State& state) {
    BareWorld w;
    BareOverlapQuery query;
    std::size_t found = 0;
    for (auto _ : state) {
        std::vector<b2Fixture*> hits = query.run(w.world);
        found = hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["found"] = double(found);
}
BENCHMARK(BM_OverlapBoxBareBox2D)->Unit(benchmark::kMicrosecond);

// The same in Box2D: the 50 sensor bodies placed anew, then the query.
void BM_OverlapBoxAfterMovesBareBox2D(benchmark::State& state) {
    BareWorld w;
    std::vector<b2Body*> sensors;
    for (b2Body* b = w.world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) sensors.push_back(b);
    std::reverse(sensors.begin(), sensors.end()); // Box2D lists the newest body first
    BareOverlapQuery query;
    float phase = 0;
    for (auto _ : state) {
        phase += 0.15f;
        for (std::size_t i = 0; i < sensors.size(); ++i) {
            const Vec2 p = orbitPoint(i, phase);
            sensors[i]->SetTransform(b2Vec2(p.x, p.y), 0.f);
        }
        std::vector<b2Fixture*> hits = query.run(w.world);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_OverlapBoxAfterMovesBareBox2D)->Unit(benchmark::kMicrosecond);

// Box2D's own ray cast, every hit kept and sorted by distance.
void BM_RayAllBareBox2D(benchmark::State& state) {
    BareWorld w;
    struct Hit {
        b2Fixture* fixture;
        float fraction;
    };
    struct Collect final : b2RayCastCallback {
        std::vector<Hit> hits;
        float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
            hits.push_back({f, fraction});
            return 1.f;
        }
    };
    b2Vec2 dir(1.f, 0.3f);
    dir.Normalize();
    const b2Vec2 from(-1.f, 0.2f), to = from + 40.f * dir;
    std::size_t found = 0;
    for (auto _ : state) {
        Collect collect;
        w.world.RayCast(&collect, from, to);
        std::sort(collect.hits.begin(), collect.hits.end(),
                  [](const Hit& a, const Hit& b) { return a.fraction < b.fraction; });
        found = collect.hits.size();
        benchmark::DoNotOptimize(collect.hits.data());
    }
    state.counters["hits"] = double(found);
}
BENCHMARK(BM_RayAllBareBox2D)->Unit(benchmark::kMicrosecond);

} // namespace
