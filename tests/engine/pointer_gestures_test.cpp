// Long press and hover: the two pointer gestures that have no listener event.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/long_press.h"
#include "engine/screen/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_dispatcher.h"

using namespace engine;

namespace {

// One frame of the pointer: 'd' pressed, 'h' held, 'u' released, '-' idle; where and when.
struct Step {
    char state;
    Vec2 at;
    double time;
};

// Per frame: "F" when it fired, "L" while the press counts as long, "-" for neither.
std::string run(LongPressDetector& d, const std::vector<Step>& steps) {
    // A press counts as pressed and held in the same frame, while a release counts as not held.
    // fired() is asked first, so a frame that both fires and is long shows as "F".
    std::string out;
    for (const Step& s : steps) {
        d.update(s.state == 'd', s.state == 'd' || s.state == 'h', s.state == 'u', s.at, s.time);
        out += d.fired() ? "F" : d.isLong() ? "L" : "-";
    }
    return out;
}

} // namespace

TEST(LongPress, HeldStillForItsTimeAndNoOtherPress) {
    // The rows bracket the hold time: no firing at 0.3 s, firing at 0.5 s. In the last row the
    // second press at 0.4 restarts the clock, so 0.8 is 0.4 s in and stays "-", while 0.95 is 0.55
    // s in and fires. The release frame still counts as long, and returning to the start point
    // does not revive a press cancelled by moving.
    struct Case {
        const char* what;
        std::vector<Step> steps;
        const char* expected;
    } cases[] = {
        {"a short tap is no long press",
         {{'d', {}, 0}, {'h', {}, 0.2}, {'u', {}, 0.3}, {'-', {}, 0.9}},
         "----"},
        {"held still fires once, and counts as long until released",
         {{'d', {}, 0}, {'h', {}, 0.3}, {'h', {}, 0.5}, {'h', {}, 0.9}, {'u', {}, 1.0}, {'-', {}, 1.1}},
         "--FLL-"},
        {"a move beyond the slop cancels it", {{'d', {}, 0}, {'h', {20, 0}, 0.2}, {'h', {0, 0}, 0.7}}, "---"},
        {"a wobble within the slop does not", {{'d', {}, 0}, {'h', {6, 6}, 0.2}, {'h', {6, 6}, 0.6}}, "--F"},
        {"the time counts from the latest press",
         {{'d', {}, 0}, {'u', {}, 0.1}, {'d', {}, 0.4}, {'h', {}, 0.8}, {'h', {}, 0.95}},
         "----F"},
    };
    for (const Case& c : cases) {
        // A new detector for each row, so that no press or cancellation carries over from the row
        // before.
        LongPressDetector d;
        EXPECT_EQ(run(d, c.steps), c.expected) << c.what;
    }
}

namespace {

constexpr float kDt = 1.f / 60.f;

// A 1080 by 1920 screen with two images side by side, of which only the right one is a button. The
// module pointers are borrowed and used only while the engine member lives.
struct Scene {
    Engine e;
    Input* input;
    PointerDispatcher* dispatcher;
    GameObject *left, *right;
    int clicks = 0;

    Scene() {
        e.addModule(std::make_shared<Screen>(1080, 1920));
        input = e.addModule(std::make_shared<Input>());
        dispatcher = e.addModule(std::make_shared<PointerDispatcher>());
        GameObject* canvas = e.createObject("C");
        canvas->addComponent<Canvas>();
        left = image(canvas, "Left", {-300, 0});
        right = image(canvas, "Right", {300, 0});
        // The handler captures this, so a Scene must stay where it was built; a copy or move would
        // leave it counting in the old object.
        right->addComponent<Button>()->onClick.add([this] { ++clicks; });
    }
    GameObject* image(GameObject* parent, const std::string& name, Vec2 offset) {
        GameObject* o = e.createObject(name, &parent->transform());
        o->rectTransform().setSizeDelta({200, 200});
        o->rectTransform().setAnchoredPosition(offset);
        o->addComponent<Image>();
        return o;
    }
    std::string hovered() const {
        GameObject* h = dispatcher->hovered();
        return h ? h->name() : "-";
    }
};

// The screen centre is (540, 960), so the offsets of -300 and 300 put the image centres at x 240
// and 840. kNothing is 660 above or below that row, far outside the 200 unit squares.
constexpr Vec2 kLeft{240, 960}, kRight{840, 960}, kNothing{540, 300};

} // namespace

TEST(Hover, FollowsAMouseWithoutAPressAndEndsWhenItLeaves) {
    Scene s;
    // What hovered() names after each frame, with what was fed before it.
    struct Frame {
        const char* fed;
        std::function<void(Input&)> feed;
        const char* hovered;
    };
    // One scene runs through the rows in order, so each expectation depends on the feeds before
    // it. A press ends the hover, and the release does not bring it back even though the pointer
    // is over the right image; the next move does.
    const std::vector<Frame> frames = {
        {"nothing yet", [](Input&) {}, "-"},
        {"a move onto the left image", [](Input& in) { in.feedPointerMove(kLeft); }, "Left"},
        {"a still frame", [](Input&) {}, "Left"},
        {"a move onto the right one", [](Input& in) { in.feedPointerMove(kRight); }, "Right"},
        {"a move off both", [](Input& in) { in.feedPointerMove(kNothing); }, "-"},
        {"back onto the left", [](Input& in) { in.feedPointerMove(kLeft); }, "Left"},
        {"leaving the window", [](Input& in) { in.feedPointerLeave(); }, "-"},
        {"back again", [](Input& in) { in.feedPointerMove(kLeft); }, "Left"},
        {"a press (a finger, or a mouse button)", [](Input& in) { in.feedPointerDown(kLeft); }, "-"},
        {"a drag while held", [](Input& in) { in.feedPointerMove(kRight); }, "-"},
        {"the release", [](Input& in) { in.feedPointerUp(kRight); }, "-"},
        {"the mouse moves again", [](Input& in) { in.feedPointerMove(kRight); }, "Right"},
    };
    for (const Frame& f : frames) {
        f.feed(*s.input);
        // Input is fed before the frame, which is when the dispatcher picks it up; hovered() is
        // read after it.
        s.e.frame(kDt);
        EXPECT_EQ(s.hovered(), f.hovered) << "after " << f.fed;
    }
    // What is under a still mouse changes when the object goes.
    s.right->setActive(false);
    // No input is fed here and the pointer still rests on the right image, so the hover has to be
    // worked out anew without a move.
    s.e.frame(kDt);
    EXPECT_EQ(s.hovered(), "-");
}

TEST(LongPressDispatch, NamesTheObjectPressedAndCanKeepTheReleaseFromClicking) {
    for (bool cancel : {false, true}) {
        Scene s;
        s.input->feedPointerDown(kRight);
        s.e.frame(kDt);
        int fired = 0;
        // Waits at most 60 frames, about one second, and stops at the first firing so that the
        // next frame can be checked on its own.
        for (int i = 0; i < 60 && !fired; ++i) {
            s.e.frame(kDt);
            if (GameObject* o = s.dispatcher->longPressed()) {
                ++fired;
                EXPECT_EQ(o, s.right);
                // Called while the pointer is still down, ahead of the release that would
                // otherwise click.
                if (cancel) s.dispatcher->cancelClick();
            }
        }
        ASSERT_EQ(fired, 1);
        s.e.frame(kDt);
        EXPECT_EQ(s.dispatcher->longPressed(), nullptr) << "only in the frame it fired";
        EXPECT_TRUE(s.dispatcher->longPressing());
        s.input->feedPointerUp(kRight);
        s.e.frame(kDt);
        EXPECT_EQ(s.clicks, cancel ? 0 : 1) << (cancel ? "cancelled" : "not cancelled");
        // The next tap clicks as ever.
        s.input->feedPointerDown(kRight);
        // Press and release get a frame each, as in the long press above. The cancellation covered
        // one press only, so this tap adds one click: 0 becomes 1, or 1 becomes 2.
        s.e.frame(kDt);
        s.input->feedPointerUp(kRight);
        s.e.frame(kDt);
        EXPECT_EQ(s.clicks, cancel ? 1 : 2);
    }
}
