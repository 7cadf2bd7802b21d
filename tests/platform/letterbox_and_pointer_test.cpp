// Where the game area sits in windows of various shapes, and how window points reach the
// engine's input in game-area pixels.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "platform/sdl/key_names.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/pointer_router.h"
#include "platform/sdl/url_opener.h"

using engine::Vec2;
using platform::Letterbox;

TEST(Letterbox, FitsTheReferenceAspectCentredInTheDrawable) {
    struct Case {
        int w, h;
        int x, y, width, height;
    } cases[] = {
        {540, 960, 0, 0, 540, 960},      // exact aspect, no bars
        {1080, 1920, 0, 0, 1080, 1920},  // reference size
        {800, 960, 130, 0, 540, 960},    // wider: bars left and right
        {540, 1200, 0, 120, 540, 960},   // taller: bars top and bottom
        {1920, 1080, 656, 0, 608, 1080}, // landscape monitor
        {1081, 1920, 0, 0, 1080, 1920},  // one pixel too wide: the odd pixel is a bar
    };
    for (const Case& c : cases) {
        Letterbox b = Letterbox::fit(c.w, c.h);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(b.x, c.x);
        EXPECT_EQ(b.y, c.y);
        EXPECT_EQ(b.width, c.width);
        EXPECT_EQ(b.height, c.height);
        EXPECT_EQ(b.outputWidth, c.w);
        EXPECT_EQ(b.outputHeight, c.h);
    }
    Letterbox none = Letterbox::fit(0, 0);
    EXPECT_EQ(none.width, 0);
    EXPECT_FALSE(none.toGame({0, 0}));
}

TEST(Letterbox, MapsDrawablePointsToBottomLeftGamePixels) {
    Letterbox b = Letterbox::fit(800, 960); // game area x in [130, 670]
    struct Case {
        Vec2 drawable;
        bool inside;
        Vec2 game;
    } cases[] = {
        {{130, 960}, true, {0, 0}},     // bottom-left corner of the area
        {{670, 0}, true, {540, 960}},   // top-right corner
        {{400, 480}, true, {270, 480}}, // centre
        {{140, 100}, true, {10, 860}},  // y flips
        {{129, 480}, false, {}},        // left bar
        {{671, 480}, false, {}},        // right bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drawable.x << "," << c.drawable.y);
        auto g = b.toGame(c.drawable);
        ASSERT_EQ(g.has_value(), c.inside);
        if (c.inside) {
            EXPECT_EQ(*g, c.game);
        }
    }
    EXPECT_EQ(b.toGameClamped({0, 2000}), Vec2(0, 0));
    EXPECT_EQ(b.toGameClamped({900, -5}), Vec2(540, 960));
}

TEST(Letterbox, HighDpiWindowCoordinatesScaleToDrawablePixels) {
    // A 540x960 window on a 2x display draws 1080x1920 pixels.
    Vec2 p = platform::windowToDrawable({100, 200}, 540, 960, 1080, 1920);
    EXPECT_EQ(p, Vec2(200, 400));
    Letterbox b = Letterbox::fit(1080, 1920);
    EXPECT_EQ(*b.toGame(p), Vec2(200, 1520));
}

class PointerRouting : public testing::Test {
protected:
    engine::Engine e;
    engine::Input* input = e.addModule(std::make_shared<engine::Input>());
    platform::PointerRouter router;
    Letterbox box = Letterbox::fit(800, 960);
};

TEST_F(PointerRouting, PressInABarIsIgnoredWithItsRelease) {
    router.press({50, 400}, box, *input);
    router.release({50, 400}, box, *input);
    e.frame(1.f / 60);
    EXPECT_FALSE(input->pointerDown());
    EXPECT_FALSE(input->pointerUp());
    EXPECT_FALSE(router.pressed());
}

TEST_F(PointerRouting, DragLeavingTheAreaReleasesOnItsEdge) {
    router.press({400, 480}, box, *input);
    e.frame(1.f / 60);
    EXPECT_TRUE(input->pointerDown());
    EXPECT_EQ(input->pointerPosition(), Vec2(270, 480));

    router.move({10, 480}, box, *input); // into the left bar
    e.frame(1.f / 60);
    EXPECT_TRUE(input->pointerHeld());
    EXPECT_EQ(input->pointerPosition(), Vec2(0, 480));

    router.release({10, 1000}, box, *input); // below the window
    e.frame(1.f / 60);
    EXPECT_TRUE(input->pointerUp());
    EXPECT_FALSE(input->pointerHeld());
    EXPECT_EQ(input->pointerPosition(), Vec2(0, 0));
}

TEST_F(PointerRouting, HoverOutsideTheAreaIsNotReported) {
    router.move({400, 480}, box, *input);
    router.move({20, 20}, box, *input);
    e.frame(1.f / 60);
    EXPECT_EQ(input->pointerPosition(), Vec2(270, 480));
    EXPECT_FALSE(input->pointerHovering()) << "over a bar it hovers nothing";
    router.move({400, 480}, box, *input);
    e.frame(1.f / 60);
    EXPECT_TRUE(input->pointerHovering());
}

TEST(KeyNames, EngineNamesForSdlKeycodes) {
    // SDL keycodes of printable keys are their characters; F11 and the arrows are
    // scancode-based codes.
    constexpr std::int32_t kF11 = (1 << 30) | 68, kRight = (1 << 30) | 79, kUp = (1 << 30) | 82;
    constexpr std::int32_t kKeypadEnter = (1 << 30) | 88;
    struct Case {
        std::int32_t code;
        const char* name;
    } cases[] = {{27, "escape"}, {' ', "space"},    {kF11, "f11"}, {'0', "0"},
                 {'9', "9"},     {'a', "a"},        {'z', "z"},    {'\r', "return"},
                 {'\t', "tab"},  {kRight, "right"}, {kUp, "up"},   {kKeypadEnter, "return"},
                 {'-', ""}};
    for (const Case& c : cases)
        EXPECT_EQ(platform::engineKeyName(c.code), c.name) << c.code;
}

TEST(SdlUrlOpener, RefusesAnythingButHttpAndHttpsEvenWhenCalledDirectly) {
    // Only refusals are tried here: an accepted link would start a browser.
    platform::SdlUrlOpener opener;
    for (const char* url :
         {"file:///etc/passwd", "javascript:alert(1)", "https://", "https:///path", "https://example.org/a b",
          "https://example.org/\n--flag", "ftp://example.org", ""})
        EXPECT_FALSE(opener.open(url)) << url;
}
