// A real window (SDL's off-screen video driver): a picture that has not changed is neither
// painted nor presented again, and everything that changes it or spoils the window's copy
// of it is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/assets/sprite.h"
#include "engine/core/engine.h"
#include "engine/screen/screen.h"
#include "platform/sdl/sdl_front_end.h"

using engine::Color;
using engine::DrawItem;
using engine::DrawList;

namespace {

// Makes a 2x2 opaque sprite: four pixels of four bytes, all the same shade of red. Adding one
// under a name already in use replaces that sprite's pixels, which the test relies on.
engine::Sprite solidSprite(engine::SpriteRegistry& sprites, const std::string& name, std::uint8_t red) {
    engine::SpriteData d;
    d.name = name;
    d.width = d.height = 2;
    d.pixels = std::make_shared<std::vector<std::uint8_t>>(
        std::vector<std::uint8_t>{red, 0, 0, 255, red, 0, 0, 255, red, 0, 0, 255, red, 0, 0, 255});
    return sprites.add(std::move(d));
}

// Opens an off-screen window for the test. The driver variable and the SDL hints belong to the
// whole process, so TearDown puts them back for whatever runs next.
class WindowFrames : public testing::Test {
protected:
    void SetUp() override {
        const char* was = std::getenv("SDL_VIDEODRIVER");
        // Copied before setenv, which may invalidate the pointer from getenv. The separate flag
        // tells a variable set to "" from one not set at all.
        if (was) oldDriver_ = was;
        hadDriver_ = was != nullptr;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The software renderer on the window's own pixels: no GL libraries to load.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        e.setTargetFrameRate(1000000); // pacing waits next to nothing
        platform::FrontEndOptions o;
        o.audio = false;
        o.vsync = false;
        if (!fe.init(o)) GTEST_SKIP() << "no off-screen window on this machine";
        fe.pumpEvents(e);
    }
    // GoogleTest calls this even when SetUp skipped the test, so the environment is restored then
    // as well.
    void TearDown() override {
        fe.shutdown();
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        if (hadDriver_)
            setenv("SDL_VIDEODRIVER", oldDriver_.c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }
    // Presents `l` and says whether it was painted.
    bool painted(const DrawList& l) {
        // Events come first, so that an expose event pushed by a step is known before present()
        // decides whether to paint.
        fe.pumpEvents(e);
        const auto before = fe.framesPainted();
        fe.present(e, l);
        return fe.framesPainted() > before;
    }

    engine::Engine e;
    engine::Screen* screen = e.addModule(std::make_shared<engine::Screen>());
    platform::SdlFrontEnd fe;

private:
    std::string oldDriver_;
    bool hadDriver_ = false;
};

} // namespace

TEST_F(WindowFrames, AStillPictureIsPaintedOnlyWhenSomethingChanged) {
    ASSERT_FALSE(fe.headless());
    const engine::Sprite sprite = solidSprite(e.sprites(), "test.window.sprite", 200);
    // One list serves all the steps and their changes add up, so each frame is compared with the
    // one before it, not with a fresh start.
    DrawList l;
    l.clearColor = Color::rgba8(10, 20, 30);
    DrawItem r;
    r.kind = DrawItem::SolidRect;
    r.dest = {10, 10, 100, 100};
    l.items.push_back(r);
    DrawItem q;
    q.kind = DrawItem::SpriteQuad;
    q.sprite = sprite;
    q.dest = {50, 200, 64, 64};
    l.items.push_back(q);

    struct Step {
        const char* what;
        std::function<void(DrawList&)> change;
        bool paints;
    };
    const Step steps[] = {
        {"first frame", [](DrawList&) {}, true},
        {"same list", [](DrawList&) {}, false},
        {"same list again", [](DrawList&) {}, false},
        {"an item's colour", [](DrawList& d) { d.items[0].color = Color::rgba8(0, 255, 0); }, true},
        {"unchanged after it", [](DrawList&) {}, false},
        {"an item more", [](DrawList& d) { d.items.push_back(d.items[0]); }, true},
        {"the clear colour", [](DrawList& d) { d.clearColor = Color::black(); }, true},
        {"the window exposed",
         [](DrawList&) {
             // The list stays the same here; the event alone must force a repaint, because the
             // window's copy of the picture may be lost.
             SDL_Event ev{};
             ev.type = SDL_WINDOWEVENT;
             ev.window.event = SDL_WINDOWEVENT_EXPOSED;
             SDL_PushEvent(&ev);
         },
         true},
        {"a sprite's pixels replaced",
         [this](DrawList&) { solidSprite(e.sprites(), "test.window.sprite", 100); }, true},
        {"still after all that", [](DrawList&) {}, false},
    };
    for (const Step& s : steps) {
        s.change(l);
        EXPECT_EQ(painted(l), s.paints) << s.what;
    }
    // Ten steps, six of which paint: the four skipped are the two repeats of the first list, the
    // one after the colour change and the last.
    EXPECT_EQ(fe.framesSkipped(), 4u);
}
