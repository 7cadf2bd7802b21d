// Hand-made draw lists painted headless with the software renderer and read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/app/application.h"
#include "engine/assets/sprite.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/screen/screen.h"
#include "platform/sdl/draw_list_painter.h"
#include "platform/sdl/sdl_front_end.h"

using engine::Color;
using engine::DrawItem;
using engine::DrawList;
using engine::Rect;
using platform::Rgba8;

namespace platform {
// GoogleTest finds this through argument-dependent lookup, so it has to sit in the namespace of
// Rgba8. The casts to int matter because 8-bit channels would otherwise be streamed as characters.
void PrintTo(const Rgba8& c, std::ostream* o) {
    *o << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
} // namespace platform

namespace {

// A sprite whose left half is `left` and right half `right` (rows from the top: the top
// row is `top` when given).
engine::Sprite makeSprite(engine::SpriteRegistry& sprites, const std::string& name, int w, int h, Rgba8 left,
                          Rgba8 right, std::optional<Rgba8> top = std::nullopt) {
    auto px = std::make_shared<std::vector<std::uint8_t>>(size_t(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Row 0 takes `top` across the full width, ahead of the left and right split; at w =
            // 8, columns 0 to 3 are left and 4 to 7 right.
            Rgba8 c = (top && y == 0) ? *top : (x < w / 2 ? left : right);
            std::uint8_t* p = px->data() + (y * w + x) * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    engine::SpriteData d;
    d.name = name;
    d.width = w;
    d.height = h;
    d.pixels = px;
    // Adding under a name already in the registry updates that sprite and keeps its handle, which
    // the texture test relies on to change pixels behind a queued quad.
    return sprites.add(std::move(d));
}

DrawItem rect(Rect r, Color c) {
    DrawItem it;
    it.kind = DrawItem::SolidRect;
    it.dest = r;
    it.color = c;
    return it;
}

DrawItem quad(engine::Sprite s, Rect r, Color tint = Color::white()) {
    DrawItem it;
    it.kind = DrawItem::SpriteQuad;
    it.sprite = s;
    it.dest = r;
    it.color = tint;
    return it;
}

// The channels widen to int before subtracting, so a difference can go negative and abs works.
// Alpha is not compared; the tolerance absorbs rounding in blended colours.
bool near(Rgba8 a, Rgba8 b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

constexpr Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255},
    kWhite{255, 255, 255, 255}, kGrey{64, 64, 64, 255};

class HeadlessFrame : public testing::Test {
protected:
    void open(int w, int h) {
        platform::FrontEndOptions o;
        o.headless = true;
        o.windowWidth = w;
        o.windowHeight = h;
        ASSERT_TRUE(fe.init(o));
    }
    // Draws one frame and returns it.
    platform::FrameImage draw(const DrawList& l) {
        fe.pumpEvents(e);
        fe.present(e, l);
        return fe.captureFrame();
    }
    // Game-area pixel (origin bottom left) in the image.
    Rgba8 game(const platform::FrameImage& img, int x, int y) const {
        const auto& b = fe.letterbox();
        // Image rows run down from the top, game rows up from the bottom. In a 960-pixel-high area
        // without bars, game y = 0 reads row 959 and y = 959 reads row 0.
        return img.at(b.x + x, b.y + b.height - 1 - y);
    }

    // Declaration order counts: the engine exists before the screen module is added to it, and the
    // front end, declared later, is destroyed before the engine.
    engine::Engine e;
    engine::Screen* screen = e.addModule(std::make_shared<engine::Screen>());
    platform::SdlFrontEnd fe;
    // This grey matches kGrey, so in these tests a sample equal to kGrey means nothing was painted
    // there.
    DrawList list = [] {
        DrawList l;
        l.clearColor = Color::rgba8(64, 64, 64);
        return l;
    }();
};

} // namespace

TEST_F(HeadlessFrame, SolidRectsPaintInOrderWithAlpha) {
    open(540, 960);
    list.items.push_back(rect({10, 20, 100, 50}, Color::rgba8(255, 0, 0)));
    list.items.push_back(rect({60, 20, 100, 50}, Color{0, 0, 1, 0.5f})); // half over the red
    auto img = draw(list);
    ASSERT_EQ(img.width, 540);
    ASSERT_EQ(img.height, 960);
    EXPECT_EQ(game(img, 12, 22), kRed);
    EXPECT_EQ(game(img, 12, 69), kRed);
    EXPECT_EQ(game(img, 12, 70), kGrey); // just above: the rect's top edge is at y = 70
    EXPECT_EQ(game(img, 9, 22), kGrey);
    // Column 80 lies in both rects, which overlap from 60 to 109, so half blue over red gives
    // about (128, 0, 127). Column 150 has only the clear colour below: 64 / 2 = 32, and 64 / 2 +
    // 255 / 2 is about 159.
    EXPECT_TRUE(near(game(img, 80, 40), {128, 0, 127, 255})) << testing::PrintToString(game(img, 80, 40));
    EXPECT_TRUE(near(game(img, 150, 40), {32, 32, 159, 255})) << testing::PrintToString(game(img, 150, 40));
}

TEST_F(HeadlessFrame, SpriteQuadWithTintFlipAndFill) {
    open(540, 960);
    auto s = makeSprite(e.sprites(), "test.halves", 8, 8, kWhite, kGreen);
    list.items.push_back(quad(s, {0, 0, 100, 100}, Color::rgba8(255, 0, 0))); // white half tinted red
    DrawItem flipped = quad(s, {200, 0, 100, 100});
    flipped.flipX = true;
    list.items.push_back(flipped);
    DrawItem bar = quad(s, {0, 200, 200, 40});
    // Fill cuts the quad off and does not squeeze it: 200 * 0.25 = 50 pixels remain, all from the
    // white half. A squeezed sprite would already be green at x = 48.
    bar.fill = 0.25f; // only the first 50 pixels of the white half
    list.items.push_back(bar);
    auto img = draw(list);
    EXPECT_EQ(game(img, 10, 50), kRed);
    EXPECT_EQ(game(img, 90, 50), (Rgba8{0, 0, 0, 255})); // green × red tint
    EXPECT_EQ(game(img, 210, 50), kGreen);               // flipped: green on the left
    EXPECT_EQ(game(img, 290, 50), kWhite);
    EXPECT_EQ(game(img, 10, 220), kWhite);
    EXPECT_EQ(game(img, 48, 220), kWhite);
    EXPECT_EQ(game(img, 52, 220), kGrey); // beyond the fill
    EXPECT_EQ(game(img, 150, 220), kGrey);
}

TEST_F(HeadlessFrame, SpriteTopRowStaysOnTopAndFlipYMovesIt) {
    open(540, 960);
    auto s = makeSprite(e.sprites(), "test.toprow", 4, 4, kWhite, kWhite, kBlue);
    // Four sprite rows over 40 pixels give 10 pixels each, so the blue row covers y 30 to 39 here
    // and y 0 to 9 once flipped.
    list.items.push_back(quad(s, {0, 0, 40, 40}));
    DrawItem f = quad(s, {100, 0, 40, 40});
    f.flipY = true;
    list.items.push_back(f);
    auto img = draw(list);
    EXPECT_EQ(game(img, 20, 35), kBlue); // pixel rows run from the top
    EXPECT_EQ(game(img, 20, 5), kWhite);
    EXPECT_EQ(game(img, 120, 5), kBlue);
    EXPECT_EQ(game(img, 120, 35), kWhite);
}

TEST_F(HeadlessFrame, NineSliceKeepsBordersAtPixelSize) {
    open(540, 960);
    // 12x12: a 4-pixel red frame around a white middle.
    auto px = std::make_shared<std::vector<std::uint8_t>>(12 * 12 * 4);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            bool border = x < 4 || x >= 8 || y < 4 || y >= 8;
            std::uint8_t* p = px->data() + (y * 12 + x) * 4;
            p[0] = 255, p[1] = border ? 0 : 255, p[2] = border ? 0 : 255, p[3] = 255;
        }
    engine::SpriteData d;
    d.name = "test.frame";
    d.width = d.height = 12;
    d.borderLeft = d.borderRight = d.borderTop = d.borderBottom = 4;
    d.pixels = px;
    auto s = e.sprites().add(d);
    DrawItem it = quad(s, {100, 100, 200, 100});
    it.sliced = true;
    list.items.push_back(it);
    auto img = draw(list);
    EXPECT_EQ(game(img, 102, 150), kRed);   // left border, 4 px wide
    EXPECT_EQ(game(img, 106, 150), kWhite); // already the middle (stretched would be red to 166)
    EXPECT_EQ(game(img, 200, 197), kRed);   // top border
    EXPECT_EQ(game(img, 200, 150), kWhite);
    // The borders are 4 pixels, so the corner spans x 296 to 299 and y 100 to 103; this pixel is
    // in its top row, where a border drawn too thin would show white.
    EXPECT_EQ(game(img, 297, 103), kRed); // bottom-right corner
}

TEST_F(HeadlessFrame, NineSliceAtFractionalPlacesLeavesNoSeam) {
    open(540, 960);
    // All white, with 4-pixel borders: any gap between the pieces shows the grey clear colour.
    auto px = std::make_shared<std::vector<std::uint8_t>>(12 * 12 * 4, std::uint8_t(255));
    engine::SpriteData d;
    d.name = "test.plain_frame";
    d.width = d.height = 12;
    d.borderLeft = d.borderRight = d.borderTop = d.borderBottom = 4;
    d.pixels = px;
    auto s = e.sprites().add(d);
    for (Rect r : {Rect{100.3f, 100.6f, 153.5f, 60.7f}, Rect{10.5f, 300.5f, 99.5f, 33.3f}}) {
        // The list belongs to the fixture, so the previous rectangle's quad would otherwise stay
        // underneath and could hide a gap.
        list.items.clear();
        DrawItem it = quad(s, r);
        it.sliced = true;
        list.items.push_back(it);
        auto img = draw(list);
        const int y = int(r.y + r.height / 2), x = int(r.x + r.width / 2);
        // The outermost pixels may be only partly covered, so the scan starts and stops a little
        // inside. For the first rectangle it checks columns 102 to 251, which still crosses both
        // joints, near 104.3 and 249.8.
        for (int px2 = int(r.x) + 2; px2 < int(r.x + r.width) - 1; ++px2)
            ASSERT_EQ(game(img, px2, y), kWhite) << "column " << px2;
        for (int py = int(r.y) + 2; py < int(r.y + r.height) - 1; ++py)
            ASSERT_EQ(game(img, x, py), kWhite) << "row " << py;
    }
}

TEST_F(HeadlessFrame, TextureIsRemadeWhenTheSpritePixelsChange) {
    open(540, 960);
    auto s = makeSprite(e.sprites(), "test.changing", 2, 2, kRed, kRed);
    list.items.push_back(quad(s, {0, 0, 50, 50}));
    EXPECT_EQ(game(draw(list), 25, 25), kRed);
    auto uploads = fe.painter()->spriteTextures().uploads();
    draw(list);
    EXPECT_EQ(fe.painter()->spriteTextures().uploads(), uploads); // cached
    // The list still holds the quad made with s, so the blue can only arrive through the old
    // handle.
    makeSprite(e.sprites(), "test.changing", 2, 2, kBlue, kBlue); // same handle, new version
    EXPECT_EQ(game(draw(list), 25, 25), kBlue);

    // After a clear the old handle names nothing, even once another sprite takes its slot:
    // it draws nothing rather than the newcomer (and no stale texture).
    e.sprites().clear();
    auto newcomer = makeSprite(e.sprites(), "test.newcomer", 2, 2, kGreen, kGreen);
    // Unless the newcomer reuses the slot, the next check would say nothing about stale handles,
    // so the test stops here.
    ASSERT_EQ(newcomer.index(), s.index());
    EXPECT_EQ(game(draw(list), 25, 25), kGrey);
    list.items = {quad(newcomer, {0, 0, 50, 50})};
    EXPECT_EQ(game(draw(list), 25, 25), kGreen);
}

// A sprite painted on first use is kept once, in its texture: the registry lets its pixels go
// after the upload, the texture is not remade for that and still counts as current (so a kept
// picture is not repainted), and the pixels come back, the same, when asked for again. Pixels
// nothing could paint again stay.
TEST_F(HeadlessFrame, PaintedSpritesAreKeptOnlyInTheirTexture) {
    open(540, 960);
    int paints = 0;
    engine::SpriteData d;
    d.name = "test.painted";
    d.width = d.height = 2;
    d.paint = [&paints] {
        ++paints;
        std::vector<std::uint8_t> px(16);
        for (size_t i = 0; i < px.size(); i += 4)
            px[i] = 255, px[i + 3] = 255; // red
        return std::make_shared<const std::vector<std::uint8_t>>(std::move(px));
    };
    auto painted = e.sprites().add(std::move(d));
    auto plain = makeSprite(e.sprites(), "test.plain", 2, 2, kBlue, kBlue);
    list.items = {quad(painted, {0, 0, 50, 50}), quad(plain, {100, 0, 50, 50})};

    EXPECT_EQ(game(draw(list), 25, 25), kRed);
    auto& textures = fe.painter()->spriteTextures();
    const auto uploads = textures.uploads();
    EXPECT_FALSE(e.sprites().get(painted)->pixels);
    EXPECT_TRUE(e.sprites().get(plain)->pixels);
    EXPECT_TRUE(textures.upToDate(painted, e.sprites().get(painted)));

    auto img = draw(list);
    EXPECT_EQ(game(img, 25, 25), kRed);
    EXPECT_EQ(game(img, 125, 25), kBlue);
    EXPECT_EQ(textures.uploads(), uploads);
    EXPECT_EQ(paints, 1);

    ASSERT_TRUE(e.sprites().prepared(painted)->pixels);
    EXPECT_EQ(e.sprites().get(painted)->pixels->at(0), 255);
    EXPECT_EQ(paints, 2);
}

TEST_F(HeadlessFrame, ClippedItemsStayInsideTheirClipRect) {
    open(540, 960);
    DrawItem big = rect({0, 0, 300, 300}, Color::rgba8(0, 255, 0));
    big.clipped = true;
    big.clip = {50, 60, 100, 100};
    list.items.push_back(big);
    DrawItem gone = rect({300, 300, 100, 100}, Color::rgba8(255, 0, 0));
    gone.clipped = true;
    gone.clip = {0, 0, 10, 10}; // does not overlap: nothing drawn
    list.items.push_back(gone);
    list.items.push_back(rect({0, 400, 20, 20}, Color::rgba8(0, 0, 255))); // unclipped again
    auto img = draw(list);
    EXPECT_EQ(game(img, 55, 65), kGreen);
    EXPECT_EQ(game(img, 148, 158), kGreen);
    EXPECT_EQ(game(img, 45, 65), kGrey);
    EXPECT_EQ(game(img, 55, 165), kGrey);
    EXPECT_EQ(game(img, 155, 100), kGrey);
    EXPECT_EQ(game(img, 350, 350), kGrey);
    EXPECT_EQ(game(img, 10, 410), kBlue);
}

// The bars of a window wider than the game were black (at 1280x720 two thirds of the window):
// they show the scene's backdrop, the first sprite covering the game area, enlarged and dimmed,
// or without one the clear colour dimmed; nothing of the game area spills into them.
TEST_F(HeadlessFrame, LetterboxBarsShowTheBackdropAndTheScreenGetsTheGameArea) {
    open(800, 960); // wider than 9:16: bars left and right
    list.items.push_back(rect({-100, 0, 2000, 50}, Color::rgba8(255, 0, 0))); // wider than the area
    auto img = draw(list);
    EXPECT_EQ(screen->width(), 540);
    EXPECT_EQ(screen->height(), 960);
    const Rgba8 bar = img.at(10, 500);
    EXPECT_NE(bar, kBlack);
    EXPECT_TRUE(bar.r == bar.g && bar.g == bar.b && bar.r < 64 && bar.r > 16) << testing::PrintToString(bar);
    EXPECT_EQ(img.at(790, 500), bar);
    EXPECT_EQ(img.at(129, 955), bar); // red does not spill into the bar
    EXPECT_EQ(img.at(130, 955), kRed);
    EXPECT_EQ(img.at(669, 500), kGrey);
    EXPECT_EQ(img.at(670, 500), bar);

    // A backdrop half green, half blue behind the red: each bar shows its own side of it.
    engine::Sprite backdrop = makeSprite(e.sprites(), "backdrop", 54, 96, kGreen, kBlue);
    list.items.insert(list.items.begin(), quad(backdrop, {0, 0, 540, 960}));
    img = draw(list);
    for (auto [x, green] : {std::pair{10, true}, std::pair{790, false}}) {
        Rgba8 c = img.at(x, 500);
        int lit = green ? c.g : c.b, other = green ? c.b : c.g;
        EXPECT_GT(lit, 100) << x << " " << testing::PrintToString(c);
        EXPECT_LT(lit, 255) << "dimmed: " << x;
        EXPECT_LT(other + c.r, 20) << x << " " << testing::PrintToString(c);
    }
    EXPECT_EQ(img.at(129, 955), img.at(10, 955));
    EXPECT_EQ(img.at(130, 500), kGreen);
}

TEST_F(HeadlessFrame, RotatedRectCirclesLinesAndLabelsDraw) {
    open(540, 960);
    DrawItem turned = rect({100, 100, 200, 20}, Color::rgba8(255, 0, 0));
    turned.rotation = 90; // about its centre: now a 20x200 upright bar
    // The pivot is a point in the game area, not an offset in the rect. Turned about (200, 110),
    // the bar covers x 190 to 209 and y 10 to 209, which holds both red samples.
    turned.pivot = {200, 110};
    list.items.push_back(turned);
    DrawItem circle;
    circle.kind = DrawItem::Circle;
    // Centre (450, 450), radius 50. The sample at (405, 405) is about 64 pixels from the centre,
    // so it misses the circle although its box contains it.
    circle.dest = {400, 400, 100, 100};
    circle.color = Color::rgba8(0, 0, 255);
    list.items.push_back(circle);
    DrawItem line;
    line.kind = DrawItem::Lines;
    line.points = {{0, 700}, {300, 700}, {300, 800}};
    line.lineWidth = 6;
    line.color = Color::rgba8(0, 255, 0);
    list.items.push_back(line);
    DrawItem label;
    label.kind = DrawItem::Label;
    label.dest = {0, 850, 540, 100};
    label.text = "Привет 123";
    label.fontSize = 60;
    label.bold = true;
    label.color = Color::white();
    list.items.push_back(label);
    auto img = draw(list);

    EXPECT_EQ(game(img, 200, 180), kRed);
    EXPECT_EQ(game(img, 200, 40), kRed);
    EXPECT_EQ(game(img, 120, 110), kGrey); // the unrotated extent is empty
    EXPECT_EQ(game(img, 450, 450), kBlue);
    EXPECT_EQ(game(img, 405, 405), kGrey); // outside the circle, inside its box
    EXPECT_EQ(game(img, 150, 700), kGreen);
    EXPECT_EQ(game(img, 300, 750), kGreen);
    // The centred label leaves the row's ends empty and puts white somewhere in the middle.
    int whites = 0, farLeft = 0;
    for (int y = 850; y < 950; ++y)
        for (int x = 0; x < 540; ++x) {
            bool w = game(img, x, y) == kWhite;
            whites += w;
            farLeft += w && x < 60;
        }
    EXPECT_GT(whites, 200);
    EXPECT_EQ(farLeft, 0);
}

TEST_F(HeadlessFrame, LabelAlignmentInsideItsRect) {
    open(540, 960);
    // Returns the extent of the visible text as first and last column, then lowest and highest
    // row. It draws a copy of the list, so labels from earlier calls do not pile up.
    auto columnsWithInk = [&](engine::TextAlign align) {
        DrawList l = list;
        DrawItem label;
        label.kind = DrawItem::Label;
        label.dest = {100, 100, 300, 80};
        label.text = "Ab";
        label.fontSize = 40;
        label.align = align;
        l.items.push_back(label);
        auto img = draw(l);
        // These starts are outside the image, so a label that draws nothing yields first = -1 and
        // fails the checks on its position. Red above 200 tells text from the grey background at
        // 64.
        int first = -1, last = -1, low = 10000, high = -1;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 540; ++x)
                if (game(img, x, y).r > 200) {
                    if (first < 0 || x < first) first = x;
                    last = std::max(last, x);
                    low = std::min(low, y);
                    high = std::max(high, y);
                }
        return std::array<int, 4>{first, last, low, high};
    };
    auto left = columnsWithInk(engine::TextAlign::Left);
    auto center = columnsWithInk(engine::TextAlign::Center);
    auto right = columnsWithInk(engine::TextAlign::Right);
    EXPECT_GE(left[0], 100);
    EXPECT_LT(left[0], 110);
    EXPECT_LE(right[1], 400);
    EXPECT_GT(right[1], 385);
    EXPECT_NEAR((center[0] + center[1]) / 2.0, 250, 6);
    // Vertically inside the rectangle and roughly centred on it.
    EXPECT_GT(center[2], 100);
    EXPECT_LT(center[3], 180);
    EXPECT_NEAR((center[2] + center[3]) / 2.0, 140, 10);
}

// A line break makes a second line under the first; each line is centred in a centred label.
TEST_F(HeadlessFrame, ALabelBreaksItsLinesWhereItsTextDoes) {
    open(540, 960);
    DrawItem label;
    label.kind = DrawItem::Label;
    label.dest = {40, 100, 460, 200};
    label.text = "Wide first line\nAb";
    label.fontSize = 40;
    list.items.push_back(label);
    auto img = draw(list);
    // Rows with ink, in bands.
    std::vector<std::pair<int, int>> bands;
    for (int y = 90; y < 310; ++y) {
        bool ink = false;
        for (int x = 0; x < 540 && !ink; ++x)
            ink = game(img, x, y).r > 200;
        if (!ink) continue;
        if (bands.empty() || y > bands.back().second + 2)
            bands.push_back({y, y});
        else
            bands.back().second = y;
    }
    ASSERT_EQ(bands.size(), 2u) << "two lines";
    // The lower line on screen is the first band in game space (y grows upwards).
    int lowFirst = 10000, lowLast = -1;
    for (int y = bands[0].first; y <= bands[0].second; ++y)
        for (int x = 0; x < 540; ++x)
            if (game(img, x, y).r > 200) {
                lowFirst = std::min(lowFirst, x);
                lowLast = std::max(lowLast, x);
            }
    EXPECT_LT(lowLast - lowFirst, 100) << "the short line is a line of its own";
    EXPECT_NEAR((lowFirst + lowLast) / 2.0, 270, 8) << "centred";
}

TEST_F(HeadlessFrame, ScreenshotWritesAPng) {
    open(540, 960);
    auto path = std::filesystem::temp_directory_path() / "spellreel_platform_shot.png";
    // A file left by an earlier run could satisfy the checks on signature and size even if this
    // run wrote nothing.
    std::filesystem::remove(path);
    {
        engine::log::Capture log(engine::log::Level::Warning);
        EXPECT_FALSE(fe.screenshot(path.string())); // nothing drawn yet
        EXPECT_EQ(log.lines().size(), 1u);
    }
    list.items.push_back(rect({0, 0, 100, 100}, Color::rgba8(255, 0, 0)));
    fe.pumpEvents(e);
    fe.present(e, list);
    ASSERT_TRUE(fe.screenshot(path.string()));
    std::ifstream in(path, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    // A PNG file opens with a non-text byte followed by the letters PNG, hence the offset of 1.
    // The buffer starts zeroed, so a missing or short file fails the comparison.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
    EXPECT_FALSE(fe.screenshot("/nonexistent-dir/x/shot.png"));
}

TEST_F(HeadlessFrame, NoRenderDrawsNothing) {
    platform::FrontEndOptions o;
    o.headless = true;
    o.noRender = true;
    ASSERT_TRUE(fe.init(o));
    list.items.push_back(rect({0, 0, 100, 100}, Color::rgba8(255, 0, 0)));
    fe.pumpEvents(e);
    fe.present(e, list);
    EXPECT_TRUE(fe.captureFrame().empty());
    EXPECT_EQ(screen->width(), 540); // the screen still has its size
}

TEST_F(HeadlessFrame, FrontEndCanBeOpenedAgainAfterShutdown) {
    open(540, 960);
    fe.shutdown();
    // At 600x800 the area is 800 * 9 / 16 = 450 wide with 75-pixel bars, so game() finds the red
    // square only if the letterbox was worked out again for the new window.
    open(600, 800);
    list.items.push_back(rect({0, 0, 10, 10}, Color::rgba8(255, 0, 0)));
    auto img = draw(list);
    EXPECT_EQ(img.width, 600);
    EXPECT_EQ(game(img, 5, 5), kRed);
    EXPECT_FALSE(fe.quitRequested());
}

TEST_F(HeadlessFrame, HeadlessKeepsTheEngineDefaultsAndHonoursAQuitRequest) {
    open(540, 960);
    auto& app = engine::Application::of(e);
    fe.pumpEvents(e);
    // No browser, no sound card, no rumble from a headless run.
    EXPECT_NE(dynamic_cast<engine::RecordingUrlOpener*>(&app.urlOpener()), nullptr);
    // A pointer dynamic_cast yields null for any other type, so this fails if the front end
    // swapped in a real audio device.
    EXPECT_NE(dynamic_cast<engine::SilentAudioBackend*>(&engine::AudioMixer::of(e).backend()), nullptr);
    EXPECT_FALSE(fe.quitRequested());
    app.requestQuit();
    fe.pumpEvents(e);
    EXPECT_TRUE(fe.quitRequested());
}

TEST_F(HeadlessFrame, RenderedTextsAreCachedUpToTheirCap) {
    open(540, 960);
    auto& texts = fe.painter()->textTextures();
    // Sized from the capacity, so the cache overflows whatever its cap is; every text differs, so
    // none shares an entry.
    size_t many = texts.capacity() + 40;
    for (size_t i = 0; i < many; ++i) {
        DrawItem label;
        label.kind = DrawItem::Label;
        label.dest = {0, 0, 540, 40};
        label.text = "score " + std::to_string(i);
        label.fontSize = 20;
        list.items.push_back(label);
    }
    draw(list);
    EXPECT_EQ(texts.size(), texts.capacity());
    // The same texts again in another colour are different entries; the cap still holds.
    for (auto& it : list.items)
        it.color = Color::rgba8(255, 0, 0);
    draw(list);
    EXPECT_EQ(texts.size(), texts.capacity());
    texts.clear();
    EXPECT_EQ(texts.size(), 0u);

    // A text shown every frame survives a stream of one-off texts.
    auto labelList = [&](const std::string& other) {
        // Two labels are kept from the filled list, so size, rect and colour stay the same from
        // frame to frame and only the second text changes.
        DrawList l = list;
        l.items.resize(2);
        l.items[0].text = "gold";
        l.items[1].text = other;
        return l;
    };
    draw(labelList("first"));
    auto before = texts.renders();
    // More one-offs than the cache can hold forces evictions. Dropping by age of entry would throw
    // out "gold" and render it again, raising the count above capacity + 10; it survives only if
    // each use refreshes it.
    for (size_t i = 0; i < texts.capacity() + 10; ++i)
        draw(labelList("one-off " + std::to_string(i)));
    EXPECT_EQ(texts.renders() - before, texts.capacity() + 10); // only the one-offs rendered
}

// A font that renders nothing new for a while is closed; a label drawn from its texture does
// not keep it open, and one that needs it again opens it again and looks the same.
TEST_F(HeadlessFrame, IdleFontsAreClosedAndOpenedAgainWhenNeeded) {
    open(540, 960);
    auto& texts = fe.painter()->textTextures();
    auto label = [](const std::string& text, float size) {
        DrawItem it;
        it.kind = DrawItem::Label;
        it.dest = {0, 400, 540, 80};
        it.text = text;
        it.fontSize = size;
        return it;
    };
    list.items = {label("ticking 0", 30), label("still", 48)};
    const auto first = draw(list);
    EXPECT_EQ(texts.openFonts(), 2u);
    // The ticking label renders a new string now and then: its font stays open; the still one
    // is drawn from its texture all along, and its font is closed.
    for (std::uint64_t f = 1; f <= platform::TextTextures::kIdleFrames + 2; ++f) {
        list.items[0].text = "ticking " + std::to_string(f / 100);
        draw(list);
    }
    EXPECT_EQ(texts.openFonts(), 1u);
    // The still label rendered afresh after its font went gives the same pixels.
    texts.clear();
    list.items[0].text = "ticking 0";
    const auto again = draw(list);
    EXPECT_EQ(texts.openFonts(), 2u);
    ASSERT_EQ(again.rgba.size(), first.rgba.size());
    EXPECT_TRUE(again.rgba == first.rgba);
}
