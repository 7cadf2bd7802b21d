// Cost of the 2D physics: one physics step with 200 solid colliders and 50 moving triggers,
// and queries over the same scene.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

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

void BM_PhysicsWorldStep(benchmark::State& state) {
    Scene s;
    auto triggers = s.engine.findComponents<Orbit>();
    float phase = 0;
    for (auto _ : state) {
        phase += 0.15f;
        for (std::size_t i = 0; i < triggers.size(); ++i) {
            float a = phase + float(i);
            triggers[i]->transform().setPosition(
                Vec2{float(i % 10) * 3.f + 2.f * std::cos(a), float(i / 10) * 3.f + 2.f * std::sin(a)});
        }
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

} // namespace
