// Headless SDL front end: cold start to the first painted frame (with its read-back),
// painting busy frames with the software renderer, and the painter on plain sprites beside
// the same picture made with bare SDL_RenderCopy calls (its floor).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/sprite.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/screen/screen.h"
#include "platform/sdl/draw_list_painter.h"
#include "platform/sdl/sdl_front_end.h"

namespace {

engine::Sprite benchSprite(engine::SpriteRegistry& sprites) {
    engine::SpriteData d;
    d.name = "bench.sprite";
    d.width = d.height = 64;
    d.borderLeft = d.borderRight = d.borderTop = d.borderBottom = 12;
    d.pixels = std::make_shared<std::vector<std::uint8_t>>(64 * 64 * 4, std::uint8_t(200));
    return sprites.add(d);
}

// Roughly a menu screen: panels, icons, bars and labels.
engine::DrawList busyList(engine::Engine& e, int sprites, int labels) {
    engine::DrawList l;
    l.clearColor = engine::Color::rgba8(20, 24, 40);
    engine::Sprite s = benchSprite(e.sprites());
    for (int i = 0; i < sprites; ++i) {
        engine::DrawItem it;
        it.kind = engine::DrawItem::SpriteQuad;
        it.sprite = s;
        it.dest = {float(i % 10) * 50.f, float(i / 10) * 40.f, 120, 90};
        it.sliced = i % 3 == 0;
        it.rotation = i % 7 == 0 ? 15.f : 0.f;
        it.pivot = it.dest.center();
        it.color = engine::Color{1, 0.8f, 0.6f, 0.9f};
        l.items.push_back(it);
    }
    for (int i = 0; i < labels; ++i) {
        engine::DrawItem it;
        it.kind = engine::DrawItem::Label;
        it.text = "Label " + std::to_string(i);
        it.fontSize = 36;
        it.dest = {20, float(i) * 30.f, 400, 40};
        l.items.push_back(it);
    }
    return l;
}

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    for (auto _ : state) {
        engine::Engine e;
        engine::DrawList list = busyList(e, 20, 3);
        e.addModule(std::make_shared<engine::Screen>());
        e.addModule(std::make_shared<engine::Input>());
        platform::SdlFrontEnd fe;
        platform::FrontEndOptions o;
        o.headless = true;
        fe.init(o);
        fe.pumpEvents(e);
        e.frame(1.f / 60);
        fe.present(e, list);
        benchmark::DoNotOptimize(fe.captureFrame()); // headless paints on capture
        fe.shutdown();
    }
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_PaintBusyFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::Engine e;
    e.addModule(std::make_shared<engine::Screen>());
    platform::SdlFrontEnd fe;
    platform::FrontEndOptions o;
    o.headless = true;
    fe.init(o);
    engine::DrawList list = busyList(e, int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        fe.pumpEvents(e);
        fe.present(e, list);
        benchmark::DoNotOptimize(fe.captureFrame());
    }
}
BENCHMARK(BM_PaintBusyFrame)
    ->Args({100, 0})
    ->Args({0, 20})
    ->Args({100, 20})
    ->Args({300, 60})
    ->Unit(benchmark::kMillisecond);

} // namespace

// What a headless run with rendering on costs per frame when nothing is captured.
void BM_HeadlessPresentWithoutCapture(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::Engine e;
    platform::SdlFrontEnd fe;
    platform::FrontEndOptions o;
    o.headless = true;
    fe.init(o);
    engine::DrawList list = busyList(e, 300, 60);
    for (auto _ : state) {
        fe.pumpEvents(e);
        fe.present(e, list);
    }
}
BENCHMARK(BM_HeadlessPresentWithoutCapture)->Unit(benchmark::kMicrosecond);

namespace {

constexpr int kPlainSprites = 100;

// The 64-pixel sprite at its own size (a plain blit) or scaled to `size` wide.
engine::Rect plainDest(int i, int size) {
    return {float(i % 10) * 50.f, float(i / 10) * 80.f, float(size), float(size)};
}

// A software renderer on an off-screen surface the size of the default window, as headless
// runs paint.
struct SoftwareTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

void BM_PaintPlainSprites(benchmark::State& state) {
    SoftwareTarget target;
    platform::DrawListPainter painter(target.renderer);
    engine::DrawList list;
    list.clearColor = engine::Color::rgba8(20, 24, 40);
    engine::SpriteRegistry sprites;
    const engine::Sprite s = benchSprite(sprites);
    for (int i = 0; i < kPlainSprites; ++i) {
        engine::DrawItem it;
        it.kind = engine::DrawItem::SpriteQuad;
        it.sprite = s;
        it.dest = plainDest(i, int(state.range(0)));
        list.items.push_back(it);
    }
    const platform::Letterbox box = platform::Letterbox::fit(540, 960);
    for (auto _ : state) {
        painter.paint(list, box, sprites);
        SDL_RenderFlush(target.renderer); // the software renderer paints when flushed
    }
}
BENCHMARK(BM_PaintPlainSprites)->Arg(64)->Arg(96)->Unit(benchmark::kMicrosecond);

// The same picture by hand: clear, the game area's background, one copy per sprite.
void BM_PaintPlainSpritesBareSdl(benchmark::State& state) {
    SoftwareTarget target;
    SDL_Texture* texture =
        SDL_CreateTexture(target.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 64, 64);
    std::vector<std::uint8_t> pixels(64 * 64 * 4, std::uint8_t(200));
    SDL_UpdateTexture(texture, nullptr, pixels.data(), 64 * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
        SDL_RenderClear(target.renderer);
        SDL_SetRenderDrawColor(target.renderer, 20, 24, 40, 255);
        SDL_RenderFillRect(target.renderer, nullptr);
        for (int i = 0; i < kPlainSprites; ++i) {
            const engine::Rect d = plainDest(i, int(state.range(0)));
            SDL_FRect dest{d.x, 960.f - (d.y + d.height), d.width, d.height};
            SDL_RenderCopyF(target.renderer, texture, nullptr, &dest);
        }
        SDL_RenderFlush(target.renderer);
    }
    SDL_DestroyTexture(texture);
}
BENCHMARK(BM_PaintPlainSpritesBareSdl)->Arg(64)->Arg(96)->Unit(benchmark::kMicrosecond);

} // namespace
