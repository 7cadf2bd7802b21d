// One frame's tween phase with 1,000 running move tweens (each on its own object).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/tweens/tween_manager.h"

namespace {

void setUp(engine::Engine& e, int count, engine::Ease ease, bool endless = false) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject* o = e.createObject("o");
        // Long enough not to finish however long the benchmark runs (the benchmark steps
        // the tween phase without advancing the frame, so each step adds 1/60 s).
        engine::Tween t = e.tweens().move(o->transform(), {float(i), 10.f, 0.f}, 1e6f).ease(ease);
        if (endless) t.loops(-1, engine::LoopType::Yoyo);
    }
    e.frame(1.f / 60.f); // first step: start values read
    e.frame(1.f / 60.f);
}

void TweenStep1000Moves(benchmark::State& state) {
    engine::Engine e;
    setUp(e, 1000, engine::Ease::OutQuad);
    for (auto _ : state) {
        e.tweens().step();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(TweenStep1000Moves);

void TweenStep1000MovesElastic(benchmark::State& state) {
    engine::Engine e;
    setUp(e, 1000, engine::Ease::InOutElastic);
    for (auto _ : state) {
        e.tweens().step();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(TweenStep1000MovesElastic);

void TweenStep1000EndlessPingPongMoves(benchmark::State& state) {
    engine::Engine e;
    setUp(e, 1000, engine::Ease::OutQuad, true);
    for (auto _ : state) {
        e.tweens().step();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(TweenStep1000EndlessPingPongMoves);

// A whole frame of an otherwise empty engine, for comparison.
void Frame1000Moves(benchmark::State& state) {
    engine::Engine e;
    setUp(e, 1000, engine::Ease::OutQuad);
    for (auto _ : state)
        e.frame(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(Frame1000Moves);

} // namespace
