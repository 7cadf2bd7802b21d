// What the engine's frame and its destruction cost against the work they do.
//
// EngineFrameVsHandLoop/N: one frame with N objects, each with a component that updates, a
// running endless tween on its transform and a routine waiting on game time, beside a
// hand-written loop over plain structs doing the same work (advance a value, play the tween,
// check the routine's due time). Batches of frames of the two alternate; the counters are
// the medians per frame and their ratio.
//
// Destroy/N: destroying N objects, each with a component, a running tween and a waiting
// routine, as roots or as children of one parent, and running the frame that completes it.
// "per_object_us" shows whether the cost is linear in N.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/routines/routine.h"
#include "engine/tweens/ease.h"
#include "engine/tweens/tween_manager.h"
#include "quick_check.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

struct Mover : engine::Component {
    float phase = 0;
    void update() override { phase += engine().time().deltaTime; }
};

engine::Routine waitLong() {
    for (;;)
        co_await engine::waitSeconds(1e6f);
}

engine::GameObject* makeItem(engine::Engine& e, int i, engine::Transform* parent = nullptr) {
    engine::GameObject* o = e.createObject("Object", parent);
    auto* m = o->addComponent<Mover>();
    m->startRoutine(waitLong());
    e.tweens()
        .move(o->transform(), {float(i % 50), float(i / 50), 0}, 1.f)
        .loops(-1, engine::LoopType::Yoyo)
        .target(*o);
    return o;
}

// The same work as one engine frame, over plain structs.
struct HandItem {
    float phase = 0;
    engine::Vec3 position{};
    engine::Vec3 start{};
    engine::Vec3 end{};
    double elapsed = 0;
    float duration = 1;
    double due = 1e6;
};

struct HandLoop {
    std::vector<HandItem> items;
    double gameTime = 0;
    int woken = 0;

    explicit HandLoop(int n) : items(size_t(n)) {
        for (int i = 0; i < n; ++i)
            items[size_t(i)].end = {float(i % 50), float(i / 50), 0};
    }
    void frame(float dt) {
        gameTime += double(dt);
        for (auto& it : items) {
            it.phase += dt;
            // An endless ping-pong: every other loop plays backwards.
            it.elapsed += double(dt);
            const double q = it.elapsed / double(it.duration);
            const double k = std::floor(q);
            float x = float(q - k);
            if (std::int64_t(k) & 1) x = 1.f - x;
            it.position =
                engine::mathf::lerp(it.start, it.end, engine::evaluateEase(engine::Ease::OutQuad, x));
            if (it.due <= gameTime) ++woken;
        }
    }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

template <class F> double secondsPerFrame(int frames, F&& f) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        f();
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(t1 - t0).count() / frames;
}

void EngineFrameVsHandLoop(benchmark::State& state) {
    const int n = int(state.range(0));
    const int batch = std::max(1, 20000 / n);
    engine::Engine e;
    for (int i = 0; i < n; ++i)
        makeItem(e, i);
    e.frame(kFrame); // tweens take their first step on the next frame
    HandLoop hand(n);
    std::vector<double> engineTimes, handTimes;
    for (auto _ : state) {
        const double te = secondsPerFrame(batch, [&] { e.frame(kFrame); });
        const double th = secondsPerFrame(batch, [&] {
            hand.frame(kFrame);
            benchmark::DoNotOptimize(hand.items.data());
            benchmark::ClobberMemory();
        });
        engineTimes.push_back(te);
        handTimes.push_back(th);
        state.SetIterationTime(te);
    }
    const double me = median(engineTimes), mh = median(handTimes);
    state.counters["engine_us"] = me * 1e6;
    state.counters["hand_us"] = mh * 1e6;
    state.counters["ratio"] = mh > 0 ? me / mh : 0;
    state.counters["tweens"] = double(e.tweens().activeCount());
    state.counters["routines"] = double(e.routines().runningCount());
}
BENCHMARK(EngineFrameVsHandLoop)
    ->Arg(1000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(bench::minTime(1.0));

// Arg 0: how many objects; arg 1: 0 = root objects, 1 = children of one parent.
void Destroy(benchmark::State& state) {
    const int n = int(state.range(0));
    const bool underParent = state.range(1) != 0;
    std::vector<double> times;
    for (auto _ : state) {
        engine::Engine e;
        engine::GameObject* parent = underParent ? e.createObject("Parent") : nullptr;
        std::vector<engine::GameObject*> objects;
        objects.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            objects.push_back(makeItem(e, i, parent ? &parent->transform() : nullptr));
        e.frame(kFrame);
        auto t0 = std::chrono::steady_clock::now();
        for (auto* o : objects)
            o->destroy();
        e.frame(kFrame);
        auto t1 = std::chrono::steady_clock::now();
        const double s = std::chrono::duration<double>(t1 - t0).count();
        times.push_back(s);
        state.SetIterationTime(s);
        if (e.tweens().activeCount() != 0 || e.routines().runningCount() != 0)
            state.SkipWithError("tweens or routines outlived their objects");
    }
    state.counters["per_object_us"] = median(times) / n * 1e6;
}
BENCHMARK(Destroy)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
