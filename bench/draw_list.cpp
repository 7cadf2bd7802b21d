// Cost of building the draw list, beside a hand-written top-down pass over the same number
// of nodes (each node computes its world matrix from its parent's and emits one item). Both
// run interleaved in the same iteration, so the `ratio` counter (engine / reference) holds
// on a noisy machine; run with --benchmark_repetitions and read the median.
//
// Trees: 96 nodes as chains of the given depth (96 chains of 1 ... 3 chains of 32), every
// node drawing one item, world sprites or interface images; and a battle-like interface
// (five masked reels of symbols, a header, buttons, bars). The chains' roots (the reel
// strips) move every iteration, so every world transform below them is really recomputed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kNodes = 96;
constexpr engine::Vec2 kScreen{1080, 1920};

engine::Sprite benchSprite(engine::SpriteRegistry& sprites) {
    engine::SpriteData d;
    d.name = "bench_draw_list";
    d.width = 64;
    d.height = 64;
    return sprites.add(d);
}

// The reference: nodes in top-down order (a parent before its children), a 2×3 affine
// matrix each, composed from the parent's and emitted as one sprite item.
struct TopDown {
    struct Node {
        int parent = -1;
        float x = 0, y = 0;   // local translation
        float c = 1, s = 0;   // local rotation
        float sx = 1, sy = 1; // local scale
        float w = 64, h = 64; // local rectangle size
        float m[6] = {1, 0, 0, 1, 0, 0};
    };
    std::vector<Node> nodes;
    engine::SpriteRegistry sprites;
    engine::Sprite sprite = benchSprite(sprites);

    int add(int parent, float x, float y) {
        Node n;
        n.parent = parent;
        n.x = x;
        n.y = y;
        n.c = std::cos(0.01f);
        n.s = std::sin(0.01f);
        nodes.push_back(n);
        return int(nodes.size()) - 1;
    }
    engine::DrawList build() {
        engine::DrawList out;
        for (Node& n : nodes) {
            float l[6] = {n.c * n.sx, n.s * n.sx, -n.s * n.sy, n.c * n.sy, n.x, n.y};
            if (n.parent < 0) {
                std::copy(l, l + 6, n.m);
            } else {
                const float* p = nodes[size_t(n.parent)].m;
                n.m[0] = p[0] * l[0] + p[2] * l[1];
                n.m[1] = p[1] * l[0] + p[3] * l[1];
                n.m[2] = p[0] * l[2] + p[2] * l[3];
                n.m[3] = p[1] * l[2] + p[3] * l[3];
                n.m[4] = p[0] * l[4] + p[2] * l[5] + p[4];
                n.m[5] = p[1] * l[4] + p[3] * l[5] + p[5];
            }
            float ax = std::hypot(n.m[0], n.m[1]), ay = std::hypot(n.m[2], n.m[3]);
            engine::DrawItem item;
            item.kind = engine::DrawItem::SpriteQuad;
            item.sprite = sprite;
            item.dest = {n.m[4] - n.w * ax / 2, n.m[5] - n.h * ay / 2, n.w * ax, n.h * ay};
            item.pivot = {n.m[4], n.m[5]};
            item.rotation = std::atan2(n.m[1], n.m[0]) * engine::mathf::kRadToDeg;
            out.items.push_back(std::move(item));
        }
        return out;
    }
};

// Times the engine's build and the reference in the same iteration; `move` moves the roots
// of both trees.
template <class Move, class RefMove>
void runInterleaved(benchmark::State& state, engine::Engine& e, TopDown& ref, Move move, RefMove refMove) {
    Clock::duration engineTime{}, refTime{};
    size_t items = 0, refItems = 0;
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        auto t0 = Clock::now();
        move(t);
        engine::DrawList list = engine::buildDrawList(e, kScreen);
        benchmark::DoNotOptimize(list.items.data());
        auto t1 = Clock::now();
        refMove(t);
        engine::DrawList r = ref.build();
        benchmark::DoNotOptimize(r.items.data());
        auto t2 = Clock::now();
        engineTime += t1 - t0;
        refTime += t2 - t1;
        items = list.items.size();
        refItems = r.items.size();
    }
    double n = double(state.iterations());
    double eng = std::chrono::duration<double, std::nano>(engineTime).count() / n;
    double rf = std::chrono::duration<double, std::nano>(refTime).count() / n;
    state.counters["items"] = double(items);
    state.counters["refItems"] = double(refItems);
    state.counters["engineNsPerItem"] = eng / double(items ? items : 1);
    state.counters["refNsPerItem"] = rf / double(refItems ? refItems : 1);
    // Per item: the battle tree has more nodes than items (masks, containers).
    state.counters["ratio"] = (eng / double(items ? items : 1)) / (rf / double(refItems ? refItems : 1));
}

void chainsTopDown(TopDown& ref, int depth, std::vector<int>& roots) {
    for (int chain = 0; chain < kNodes / depth; ++chain) {
        int at = ref.add(-1, 100.f + float(chain % 12) * 80.f, 200.f + float(chain / 12) * 150.f);
        roots.push_back(at);
        for (int d = 1; d < depth; ++d)
            at = ref.add(at, 2, 3);
    }
}

void BM_DrawList_WorldChains(benchmark::State& state) {
    const int depth = int(state.range(0));
    engine::Engine e;
    engine::Sprite sprite = benchSprite(e.sprites());
    engine::GameObject* cam = e.createObject("Camera");
    cam->addComponent<engine::Camera>()->setOrthographicSize(10);
    std::vector<engine::Transform*> roots;
    for (int chain = 0; chain < kNodes / depth; ++chain) {
        engine::Transform* parent = nullptr;
        for (int d = 0; d < depth; ++d) {
            engine::GameObject* o = e.createObject("Node", parent);
            o->transform().setLocalPosition(
                d == 0 ? engine::Vec3{float(chain % 12) - 6, float(chain / 12) - 4, 0}
                       : engine::Vec3{0.02f, 0.03f, 0});
            o->transform().setLocalEulerAngles({0, 0, 0.5f});
            o->addComponent<engine::SpriteRenderer>(sprite)->sortingOrder = d % 3;
            if (!parent) roots.push_back(&o->transform());
            parent = &o->transform();
        }
    }
    TopDown ref;
    std::vector<int> refRoots;
    chainsTopDown(ref, depth, refRoots);
    e.frame(1.f / 60);
    runInterleaved(
        state, e, ref,
        [&](float t) {
            for (engine::Transform* r : roots) {
                engine::Vec3 p = r->localPosition();
                r->setLocalPosition({p.x, p.y, std::sin(t) * 0.01f});
            }
        },
        [&](float t) {
            for (int r : refRoots)
                ref.nodes[size_t(r)].y += std::sin(t) * 0.01f;
        });
}
BENCHMARK(BM_DrawList_WorldChains)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Arg(32);

void BM_DrawList_InterfaceChains(benchmark::State& state) {
    const int depth = int(state.range(0));
    engine::Engine e;
    engine::Sprite sprite = benchSprite(e.sprites());
    engine::GameObject* canvas = e.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    std::vector<engine::RectTransform*> roots;
    for (int chain = 0; chain < kNodes / depth; ++chain) {
        engine::Transform* parent = &canvas->transform();
        for (int d = 0; d < depth; ++d) {
            engine::GameObject* o = e.createObject("Node", parent);
            engine::RectTransform& rt = o->rectTransform();
            rt.setSizeDelta({64, 64});
            rt.setAnchoredPosition(
                d == 0 ? engine::Vec2{float(chain % 12) * 80 - 440, float(chain / 12) * 150 - 600}
                       : engine::Vec2{2, 3});
            rt.setLocalEulerAngles({0, 0, 0.5f});
            o->addComponent<engine::Image>(sprite);
            if (d == 0) roots.push_back(&rt);
            parent = &rt;
        }
    }
    TopDown ref;
    std::vector<int> refRoots;
    chainsTopDown(ref, depth, refRoots);
    e.frame(1.f / 60);
    runInterleaved(
        state, e, ref,
        [&](float t) {
            for (engine::RectTransform* r : roots) {
                engine::Vec2 p = r->anchoredPosition();
                r->setAnchoredPosition({p.x, p.y + std::sin(t) * 0.01f});
            }
        },
        [&](float t) {
            for (int r : refRoots)
                ref.nodes[size_t(r)].y += std::sin(t) * 0.01f;
        });
}
BENCHMARK(BM_DrawList_InterfaceChains)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Arg(32);

// A battle-like interface: background and header, five reels (a frame, a mask, a moving strip
// of symbols), a bar and a button each, a spin button; about 95 items. Argument 1 keeps it
// still (nothing moves between frames, as in a menu), so the placement is reused.
void BM_DrawList_BattleInterface(benchmark::State& state) {
    const bool still = state.range(0) == 1;
    engine::Engine e;
    engine::Sprite sprite = benchSprite(e.sprites());
    auto node = [&](engine::Transform* parent, engine::Vec2 at, engine::Vec2 size) {
        engine::GameObject* o = e.createObject("Node", parent);
        o->rectTransform().setSizeDelta(size);
        o->rectTransform().setAnchoredPosition(at);
        return o;
    };
    engine::GameObject* canvas = e.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    engine::Transform* root = &canvas->transform();
    node(root, {}, {1080, 1920})->addComponent<engine::Image>(sprite);
    engine::GameObject* header = node(root, {0, 800}, {1080, 200});
    header->addComponent<engine::Image>(sprite);
    for (int i = 0; i < 3; ++i)
        node(&header->transform(), {float(i) * 300 - 300, 0}, {280, 80})->addComponent<engine::Text>("Label");
    engine::GameObject* reels = node(root, {0, 0}, {1000, 900});
    std::vector<engine::RectTransform*> strips;
    for (int r = 0; r < 5; ++r) {
        engine::GameObject* reel = node(&reels->transform(), {float(r) * 200 - 400, 0}, {190, 900});
        reel->addComponent<engine::Image>(sprite);
        engine::GameObject* mask = node(&reel->transform(), {}, {180, 600});
        mask->addComponent<engine::Mask>();
        mask->addComponent<engine::Image>(sprite);
        engine::GameObject* strip = node(&mask->transform(), {}, {180, 1800});
        strips.push_back(&strip->rectTransform());
        for (int s = 0; s < 14; ++s)
            node(&strip->transform(), {0, float(s) * 150 - 975}, {150, 150})
                ->addComponent<engine::Image>(sprite);
        engine::GameObject* bar = node(&reel->transform(), {0, -500}, {180, 30});
        bar->addComponent<engine::Image>(sprite)->setFillAmount(0.5f);
        engine::GameObject* button = node(&reel->transform(), {0, -580}, {180, 90});
        button->addComponent<engine::Image>(sprite);
        button->addComponent<engine::Button>();
    }
    engine::GameObject* spin = node(root, {0, -800}, {400, 160});
    spin->addComponent<engine::Image>(sprite);
    spin->addComponent<engine::Button>();
    node(&spin->transform(), {}, {400, 160})->addComponent<engine::Text>("SPIN");

    // The reference: the same items as a flat top-down tree of the same shape (nodes with
    // items only, which is what a pass that skips containers would see).
    TopDown ref;
    std::vector<int> refStrips;
    int refRoot = ref.add(-1, 540, 960);
    for (int i = 0; i < 5; ++i)
        ref.add(refRoot, 0, float(i));
    for (int r = 0; r < 5; ++r) {
        int reel = ref.add(refRoot, float(r) * 200 - 400, 0);
        int mask = ref.add(reel, 0, 0);
        refStrips.push_back(mask);
        for (int s = 0; s < 14; ++s)
            ref.add(mask, 0, float(s) * 150 - 975);
        ref.add(reel, 0, -500);
        ref.add(reel, 0, -580);
    }
    ref.add(refRoot, 0, -800);
    ref.add(refRoot, 0, -800);
    e.frame(1.f / 60);
    runInterleaved(
        state, e, ref,
        [&](float t) {
            if (!still)
                for (engine::RectTransform* s : strips)
                    s->setAnchoredPosition({0, std::fmod(t * 100, 150.f)});
        },
        [&](float t) {
            if (!still)
                for (int s : refStrips)
                    ref.nodes[size_t(s)].y = std::fmod(t * 100, 150.f);
        });
}
BENCHMARK(BM_DrawList_BattleInterface)->ArgName("still")->Arg(0)->Arg(1);

} // namespace

namespace {

// Drawables joining and leaving the engine's lists as objects are made and destroyed: the
// time per object should not grow with the number of objects. They are children of one
// holder, destroyed whole, so the time is the lists' and not the sibling bookkeeping's.
void BM_RenderLists_MakeAndDestroyDrawables(benchmark::State& state) {
    const int n = int(state.range(0));
    engine::Engine e;
    engine::Sprite sprite = benchSprite(e.sprites());
    e.createObject("Camera")->addComponent<engine::Camera>();
    for (auto _ : state) {
        engine::GameObject* holder = e.createObject("Holder");
        for (int i = 0; i < n; ++i)
            e.createObject("Sprite", &holder->transform())->addComponent<engine::SpriteRenderer>(sprite);
        benchmark::DoNotOptimize(engine::buildDrawList(e, kScreen).items.size());
        holder->destroyNow();
        e.frame(1.f / 60);
    }
    state.counters["nsPerObject"] = benchmark::Counter(
        double(n) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RenderLists_MakeAndDestroyDrawables)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

} // namespace
