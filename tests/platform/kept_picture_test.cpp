// A window keeps its last picture and paints only where the next draw list differs: the
// result must be the very pixels a whole paint of that list gives, whatever changed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "platform/sdl/draw_list_painter.h"

using engine::Color;
using engine::DrawItem;
using engine::DrawList;
using engine::Rect;

namespace {

// Half of 540 by 960 each way, the shape that letterboxes with no bars, so the game area covers
// the whole canvas and the scene below can use coordinates up to 270 and 480.
constexpr int kW = 270, kH = 480;

// A hidden window with the renderer a game window gets, and a painter on it. The software
// renderer does not keep pictures, so these tests need a display (they run under Xvfb with
// the end-to-end tests).
struct Canvas {
    SDL_Window* window = SDL_CreateWindow("kept", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    std::unique_ptr<platform::DrawListPainter> painter =
        renderer ? std::make_unique<platform::DrawListPainter>(renderer) : nullptr;
    // Members are destroyed only after this body has run, so without the reset the painter would
    // outlive the renderer it was made on. The renderer goes before its window for the same
    // reason. Either may be null when creation failed.
    ~Canvas() {
        painter.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
    std::vector<std::uint32_t> pixels() const {
        // One 32-bit value per pixel, row after row, so a row is kW * 4 bytes and pixel (x, y) is
        // at y * kW + x.
        std::vector<std::uint32_t> out(size_t(kW * kH));
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), kW * 4);
        return out;
    }
};

// Whether this machine can open a window with a renderer on a GPU (or its emulation).
// With SPELLREEL_NEED_WINDOW=1 (the run under Xvfb) its absence is a failure.
bool haveAcceleratedWindow() {
    // SDL counts these calls. A true result leaves the video subsystem open for the caller, who
    // ends the test with the matching SDL_QuitSubSystem; a false one has nothing left to undo.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    bool ok = false;
    {
        // The inner block destroys the probe window before the video subsystem may be closed
        // below.
        Canvas probe;
        SDL_RendererInfo info{};
        ok = probe.renderer && SDL_GetRendererInfo(probe.renderer, &info) == 0 &&
             (info.flags & SDL_RENDERER_SOFTWARE) == 0 && SDL_RenderTargetSupported(probe.renderer);
    }
    if (!ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const char* need = std::getenv("SPELLREEL_NEED_WINDOW");
    // A failed expectation marks the running test as failed but does not stop it, so the caller
    // still gets false and leaves before it touches a null painter.
    EXPECT_TRUE(ok || !need || std::string(need) != "1")
        << "no window with an accelerated renderer: " << SDL_GetError();
    return ok;
}

// Where two pictures differ: the count, and the first pixel.
std::string differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    size_t n = 0, first = 0;
    // Both pictures must have the same size, since only the first one's bounds the loop. n is
    // raised only for differing pixels, so first is set once. Index 1000 is reported as (190, 3),
    // because 1000 = 3 * 270 + 190.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && n++ == 0) first = i;
    // An empty text means equal, so a test compares the result with "" and a failure prints the
    // description itself.
    if (n == 0) return "";
    char buf[160];
    std::snprintf(buf, sizeof buf, "%zu pixels, the first at (%zu, %zu): %08x against %08x", n, first % kW,
                  first / kW, a[first], b[first]);
    return buf;
}

platform::Letterbox box() {
    return platform::Letterbox::fit(kW, kH);
}

// A 16 by 16 board of 4-pixel cells. The "off" cells have alpha 140, so what lies beneath shows
// through and a wrong painting order or a doubled blend changes the result. The borders are one
// cell wide, leaving 8 pixels in the middle to stretch when sliced.
engine::Sprite checker(engine::SpriteRegistry& sprites) {
    const int n = 16;
    auto px = std::make_shared<std::vector<std::uint8_t>>(size_t(n * n * 4));
    for (int i = 0; i < n * n; ++i) {
        // Cells whose column and row add up to an odd number are on: pixel 4 is in cell (1, 0) and
        // on, pixel 68 is in cell (1, 1) and off.
        const bool on = ((i % n) / 4 + (i / n) / 4) % 2 != 0;
        std::uint8_t* p = px->data() + i * 4;
        p[0] = on ? 250 : 20, p[1] = 120, p[2] = on ? 30 : 200, p[3] = std::uint8_t(on ? 255 : 140);
    }
    engine::SpriteData d;
    d.name = "checker";
    d.width = d.height = n;
    d.pixels = px;
    d.borderLeft = d.borderRight = d.borderTop = d.borderBottom = 4;
    return sprites.add(std::move(d));
}

DrawItem item(DrawItem::Kind kind, Rect dest, Color color, engine::Sprite sprite = {}) {
    DrawItem it;
    it.kind = kind;
    it.dest = dest;
    it.color = color;
    it.sprite = sprite;
    return it;
}

// Overlapping items of every kind, some half transparent, some turned, clipped or sliced.
DrawList scene(engine::Sprite s) {
    // The tests change items by their index here: 0 ground, 1 sprite, 2 sliced, 3 turned, 4 half
    // transparent rectangle, 5 masked, 6 line, 7 circle, 8 label. Adding or moving an item means
    // going through those indices too.
    DrawList l;
    l.clearColor = Color::rgba8(40, 60, 90);
    l.items.push_back(item(DrawItem::SolidRect, {0, 0, kW, 200}, Color::rgba8(60, 140, 60)));
    l.items.push_back(item(DrawItem::SpriteQuad, {20.5f, 30.25f, 64, 64}, Color::white(), s));
    DrawItem sliced = item(DrawItem::SpriteQuad, {100, 60, 120, 50}, Color::rgba8(255, 255, 255, 200), s);
    sliced.sliced = true;
    l.items.push_back(sliced);
    DrawItem turned = item(DrawItem::SpriteQuad, {60, 150, 80, 30}, Color::white(), s);
    turned.rotation = 30;
    // The centre of the rectangle: 60 + 80 / 2 and 150 + 30 / 2.
    turned.pivot = {100, 165};
    l.items.push_back(turned);
    l.items.push_back(item(DrawItem::SolidRect, {40, 80, 150, 150}, Color::rgba8(200, 30, 30, 120)));
    DrawItem masked = item(DrawItem::SpriteQuad, {150, 250, 100, 100}, Color::white(), s);
    masked.clipped = true;
    // Lies inside the sprite's rectangle on all four sides, so the mask cuts every edge.
    masked.clip = {160, 270, 50, 60};
    l.items.push_back(masked);
    // The rectangle stays empty; the points and the width alone say where the line goes.
    DrawItem line = item(DrawItem::Lines, {}, Color::rgba8(250, 250, 0, 200));
    line.points = {{10, 300}, {120, 340}, {60, 420}};
    line.lineWidth = 5;
    l.items.push_back(line);
    l.items.push_back(item(DrawItem::Circle, {180, 380, 60, 60}, Color::rgba8(0, 200, 255, 180)));
    DrawItem label = item(DrawItem::Label, {0, 420, kW, 50}, Color::white());
    label.text = "Wave 1/3";
    label.fontSize = 28;
    l.items.push_back(label);
    return l;
}

} // namespace

TEST(KeptPicture, PaintingOnlyTheChangesGivesTheWholePicture) {
    if (!haveAcceleratedWindow()) GTEST_SKIP() << "no window with an accelerated renderer here";
    engine::SpriteRegistry sprites;
    const engine::Sprite s = checker(sprites);
    const DrawList before = scene(s);
    const struct {
        const char* name;
        std::function<void(DrawList&)> change;
    } cases[] = {
        {"a sprite moves by a fraction of a pixel", [](DrawList& l) { l.items[1].dest.x += 7.3f; }},
        {"a turned sprite turns", [](DrawList& l) { l.items[3].rotation = 75; }},
        {"an item goes", [](DrawList& l) { l.items.erase(l.items.begin() + 4); }},
        {"an item comes under others",
         [](DrawList& l) {
             // Above the ground but below everything else, so the items it touches have to be
             // blended again over it.
             l.items.insert(l.items.begin() + 1,
                            item(DrawItem::SolidRect, {90, 90, 60, 300}, Color::rgba8(250, 0, 250)));
         }},
        {"two overlapping items swap", [](DrawList& l) { std::swap(l.items[2], l.items[4]); }},
        {"a mask moves", [](DrawList& l) { l.items[5].clip.y -= 25; }},
        {"a label's text grows past its box",
         [](DrawList& l) { l.items[8].text = "Wave 2/3 - the last but one, and longer than the screen"; }},
        {"a line bends and a circle fades",
         [](DrawList& l) {
             // Two items change in one step, each in its own place.
             l.items[6].points[1] = {200, 300};
             l.items[7].color.a = 0.2f;
         }},
        {"a bar fills", [](DrawList& l) { l.items[2].fill = 0.4f; }},
        {"the clear colour changes", [](DrawList& l) { l.clearColor = Color::rgba8(0, 0, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList after = before;
        c.change(after);
        // New canvases for each case, so the painter's counters start afresh and no earlier case
        // leaves pixels behind.
        Canvas kept, whole;
        kept.painter->paintKept({}, before, true, box(), sprites);
        const long long firstPaint = kept.painter->pixelsPainted();
        // The first list must be the one painted last on this canvas, as the kept picture is its
        // result.
        kept.painter->paintKept(before, after, false, box(), sprites);
        whole.painter->paint(after, box(), sprites);
        EXPECT_EQ(differing(kept.pixels(), whole.pixels()), "");
        // A new clear colour can show wherever no item covers it, so that case is held only to the
        // right pixels, not to a partial paint.
        if (after.clearColor == before.clearColor) {
            EXPECT_EQ(kept.painter->partFrames(), 1);
            // pixelsPainted is a running total; the difference is what the second paint cost.
            EXPECT_LT(kept.painter->pixelsPainted() - firstPaint, firstPaint);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A sprite painted on its first use, as the game's sprites are.
engine::Sprite lazyDot(engine::SpriteRegistry& sprites, const char* name) {
    engine::SpriteData d;
    d.name = name;
    d.width = d.height = 8;
    // Only a function is given, no pixels, so the sprite has none until something asks for them.
    d.paint = [] {
        auto px = std::make_shared<std::vector<std::uint8_t>>(size_t(8 * 8 * 4));
        for (size_t i = 0; i < px->size(); i += 4)
            (*px)[i] = 230, (*px)[i + 1] = 200, (*px)[i + 2] = 40, (*px)[i + 3] = 255;
        return std::shared_ptr<const std::vector<std::uint8_t>>(px);
    };
    return sprites.add(std::move(d));
}

TEST(KeptPicture, ASpritesFirstShowIsPaintedWhereTheListChangedAndNewPixelsEverywhere) {
    if (!haveAcceleratedWindow()) GTEST_SKIP() << "no window with an accelerated renderer here";
    engine::SpriteRegistry sprites;
    const engine::Sprite s = checker(sprites);
    const DrawList before = scene(s);
    // Puts the dot at index 2, over the first sprite, which it overlaps. An alpha of 0.5 becomes
    // 127, and 0 makes the item invisible.
    auto with = [&](engine::Sprite dot, float alpha) {
        DrawList l = before;
        l.items.insert(l.items.begin() + 2,
                       item(DrawItem::SpriteQuad, {30, 40, 40, 40},
                            Color::rgba8(255, 255, 255, std::uint8_t(alpha * 255)), dot));
        return l;
    };
    // Both lists come from functions so that sprites are registered only when the case runs. The
    // second case needs shown called before list: it registers "hidden", which list then finds by
    // name.
    const struct {
        const char* name;
        std::function<DrawList()> shown;
        std::function<DrawList()> list;
        bool upToDate;
    } cases[] = {
        {"a sprite shows for the first time", [&] { return before; },
         [&] { return with(lazyDot(sprites, "first"), 1); }, true},
        {"a sprite shown before as nothing (never drawn) now has pixels",
         [&] { return with(lazyDot(sprites, "hidden"), 1); },
         [&] { return with(sprites.find("hidden"), 0.5f); }, false},
        {"an invisible item of a sprite never drawn", [&] { return before; },
         [&] { return with(lazyDot(sprites, "invisible"), 0); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawList shown = c.shown();
        const DrawList after = c.list();
        Canvas kept, whole;
        // The picture of `shown` as if its sprites had not been drawn yet: only the scene's.
        kept.painter->paintKept({}, before, true, box(), sprites);
        EXPECT_EQ(kept.painter->texturesUpToDate(shown, after, sprites), c.upToDate);
        // With textures out of date the two lists no longer tell all that changed, so a partial
        // paint is not tried.
        if (!c.upToDate) continue;
        kept.painter->paintKept(before, after, false, box(), sprites);
        whole.painter->paint(after, box(), sprites);
        EXPECT_EQ(differing(kept.pixels(), whole.pixels()), "");
        EXPECT_EQ(kept.painter->partFrames(), 1);
    }
    // A sprite drawn before whose pixels were replaced: everything drawing it is painted again.
    Canvas kept;
    kept.painter->paintKept({}, before, true, box(), sprites);
    EXPECT_TRUE(kept.painter->texturesUpToDate(before, before, sprites));
    // The list is the same on both sides, so only the raised version can turn the answer to false.
    sprites.edit(s)->version++;
    EXPECT_FALSE(kept.painter->texturesUpToDate(before, before, sprites));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(KeptPicture, AnUnchangedListPaintsOnlyTheCopyToTheScreen) {
    if (!haveAcceleratedWindow()) GTEST_SKIP() << "no window with an accelerated renderer here";
    engine::SpriteRegistry sprites;
    const DrawList l = scene(checker(sprites));
    Canvas kept;
    kept.painter->paintKept({}, l, true, box(), sprites);
    const auto first = kept.pixels();
    const long long painted = kept.painter->pixelsPainted();
    kept.painter->paintKept(l, l, false, box(), sprites);
    // With no item changed the cost is one full canvas, 270 * 480 = 129600 pixels.
    EXPECT_EQ(kept.painter->pixelsPainted() - painted, long(kW) * kH);
    EXPECT_TRUE(kept.pixels() == first);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
