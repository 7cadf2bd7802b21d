// One frame of the engine loop with 1,000 objects (each with a component that updates),
// 1,000 running tweens and 1,000 routines waiting on game time.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/routines/routine.h"
#include "engine/tweens/tween_manager.h"

namespace {

struct Mover : engine::Component {
    float phase = 0;
    void update() override { phase += engine().time().deltaTime; }
};

engine::Routine waitForever() {
    for (;;)
        co_await engine::waitSeconds(1000.f);
}

void BM_EngineFrame(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* o = e.createObject("Object " + std::to_string(i));
        auto* m = o->addComponent<Mover>();
        m->startRoutine(waitForever());
        e.tweens()
            .move(o->transform(), {float(i % 50), float(i / 50), 0}, 1.f)
            .loops(-1, engine::LoopType::Yoyo)
            .target(*o);
    }
    e.frame(1.f / 60.f); // tweens take their first step on the next frame
    for (auto _ : state)
        e.frame(1.f / 60.f);
    state.counters["tweens"] = double(e.tweens().activeCount());
    state.counters["routines"] = double(e.routines().runningCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

} // namespace
