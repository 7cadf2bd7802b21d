// Interface widgets, canvases, layout and pointer dispatch, driven through real frames.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/screen/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

using namespace engine;

namespace {

// A fixed step, so that frames advance by the same amount however fast the machine is.
constexpr float kDt = 1.f / 60.f;

// An engine with a screen, input and the pointer dispatcher (added after input, as it must
// be), and helpers to build interface rectangles centred on their parent.
struct UiScene {
    Engine e;
    // Raw pointers to modules that the engine keeps alive, so they are good for as long as `e` is.
    Screen* screen;
    Input* input;

    explicit UiScene(int w = 1080, int h = 1920) {
        screen = e.addModule(std::make_shared<Screen>(w, h));
        input = e.addModule(std::make_shared<Input>());
        e.addModule(std::make_shared<PointerDispatcher>());
    }
    // The canvas is a root object. With equal orders, the one created later is on top, so the
    // order of these calls matters in tests that overlap canvases.
    GameObject* canvas(const std::string& name, int order = 0) {
        GameObject* o = e.createObject(name);
        o->addComponent<Canvas>()->setSortingOrder(order);
        return o;
    }
    // A rectangle of `size` whose centre is `offset` from its parent's centre.
    GameObject* box(GameObject* parent, const std::string& name, Vec2 offset, Vec2 size) {
        GameObject* o = e.createObject(name, &parent->transform());
        RectTransform& rt = o->rectTransform();
        // This gives the promised size and place because a new rectangle has its anchors and pivot
        // in the middle. With anchors spread apart, the size delta would be added to the parent's
        // size instead.
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(offset);
        return o;
    }
    // Hit tests look for graphics, so a widget that has to be pressed needs an image; a plain box
    // is passed over.
    GameObject* image(GameObject* parent, const std::string& name, Vec2 offset, Vec2 size) {
        GameObject* o = box(parent, name, offset, size);
        o->addComponent<Image>();
        return o;
    }
    Button* button(GameObject* parent, const std::string& name, Vec2 offset, Vec2 size, int* clicks) {
        GameObject* o = image(parent, name, offset, size);
        auto* b = o->addComponent<Button>();
        // The listener keeps the pointer, so the caller's counter must outlive the button's last
        // click.
        b->onClick.add([clicks] { ++*clicks; });
        return b;
    }
    // Feeds the event and runs a frame at once, so that the dispatcher has handled it before the
    // test looks or feeds the next one. Positions are screen pixels with y going up.
    void press(Vec2 p) {
        input->feedPointerDown(p);
        e.frame(kDt);
    }
    void move(Vec2 p) {
        input->feedPointerMove(p);
        e.frame(kDt);
    }
    void release(Vec2 p) {
        input->feedPointerUp(p);
        e.frame(kDt);
    }
    // Takes two frames, one for the press and one for the release.
    void click(Vec2 p) {
        press(p);
        release(p);
    }
};

// Screen centre of the default 1080×1920 screen, where a centred box sits.
constexpr Vec2 kCentre{540, 960};

// Returns a copy, because the writer holding the fields dies here. A missing key is recorded as a
// failure that does not stop the test, and the empty value returned then goes on to the caller's
// comparison. The fatal ASSERT macros would not compile in a function that returns a value.
DumpValue dumped(const Component& c, const std::string& key) {
    DumpWriter w;
    c.dump(w);
    for (auto& [k, v] : w.fields())
        if (k == key) return v;
    ADD_FAILURE() << c.typeName() << " has no dump field " << key;
    return {};
}

} // namespace

// --- slider

TEST(UiSlider, ClampsAndRoundsIntoRange) {
    // Rounding must not leave the range. In 0.5..2.5, the value 2.5 could round to 3 and 0 rounds
    // to 0, both outside, so they end on 2 and 1, the outermost whole numbers that fit.
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    } cases[] = {
        {0, 10, false, 12, 10},         {0, 10, false, -3, 0},  {0, 10, false, 3.25f, 3.25f},
        {0, 10, true, 3.4f, 3},         {0, 10, true, 3.6f, 4}, {0.5f, 2.5f, true, 2.5f, 2}, // stays inside
        {0.5f, 2.5f, true, 0.f, 1},     {10, 0, false, 11, 10}, // a reversed range is taken ascending
        {0.2f, 0.8f, true, 0.5f, 0.5f},                         // no whole number inside: clamp only
    };
    UiScene s;
    GameObject* c = s.canvas("C");
    for (const Case& k : cases) {
        // A new slider for each case, so that no range or value is carried over from the one
        // before.
        auto* sl = s.box(c, "S", {}, {400, 40})->addComponent<Slider>();
        sl->setRange(k.min, k.max);
        sl->setWholeNumbers(k.whole);
        sl->setValue(k.set);
        EXPECT_FLOAT_EQ(sl->value(), k.expected)
            << "[" << k.min << ", " << k.max << "] whole=" << k.whole << " set " << k.set;
    }
}

TEST(UiSlider, RaisesValueChangedOncePerActualChange) {
    UiScene s;
    auto* sl = s.box(s.canvas("C"), "S", {}, {400, 40})->addComponent<Slider>();
    sl->setRange(0, 10);
    std::vector<float> seen;
    // Added after setRange, so the list starts with the first setValue.
    sl->valueChanged.add([&](float v) { seen.push_back(v); });

    sl->setValue(5);
    sl->setValue(5);  // same value
    sl->setValue(12); // clamped to 10
    sl->setValue(11); // clamps to 10 again: no change
    // The value is 10 here, already whole, so switching rounding on raises nothing.
    sl->setWholeNumbers(true);
    sl->setValue(7.2f);           // 7
    sl->setValue(7.4f);           // still 7
    // NaN is unequal to everything, itself included, so a plain "did it change" comparison would
    // let it through.
    sl->setValue(std::nanf(""));  // ignored
    sl->setValueWithoutNotify(2); // silent
    sl->setMaxValue(1);           // the range shrinks under the value
    // The silent 2 is missing, but it did become the value: the new maximum then pulls it down to
    // 1, and that change is signalled.
    EXPECT_EQ(seen, (std::vector<float>{5, 10, 7, 1}));
    EXPECT_FLOAT_EQ(sl->value(), 1);
}

TEST(UiSlider, LaysOutFillAndHandleFromTheValue) {
    UiScene s;
    GameObject* bar = s.box(s.canvas("C"), "Bar", {}, {400, 40});
    auto* sl = bar->addComponent<Slider>();
    GameObject* fill = s.image(bar, "Fill", {}, {10, 10});
    GameObject* handle = s.image(bar, "Handle", {}, {20, 60});
    sl->setFillRect(fill);
    sl->setHandleRect(handle);
    sl->setRange(0, 200);
    // 50 in 0..200 is a quarter, so on a bar 400 wide the fill is 100 wide and the handle's centre
    // is 100 from the left edge.
    sl->setValue(50);

    // No frame runs in this test, so the rectangles must be right as soon as they are read after
    // setValue.
    Rect barRect = bar->transform().worldRect(); // screen pixels on a screen-space canvas
    Rect f = fill->transform().worldRect();
    Rect h = handle->transform().worldRect();
    // The fill's own 10 by 10 size does not count: it reaches from the bar's left edge to the
    // value, over the bar's full height.
    EXPECT_FLOAT_EQ(f.x, barRect.x);
    EXPECT_FLOAT_EQ(f.width, 100);
    EXPECT_FLOAT_EQ(f.height, 40);
    EXPECT_FLOAT_EQ(h.center().x, barRect.x + 100);
    EXPECT_FLOAT_EQ(h.width, 20);
    EXPECT_FLOAT_EQ(h.height, 40 + 60); // the handle's own height adds to the bar's
}

TEST(UiSlider, PointerPressAndDragSetTheValue) {
    UiScene s;
    GameObject* bar = s.image(s.canvas("C"), "Bar", {}, {400, 40}); // x 340..740
    auto* sl = bar->addComponent<Slider>();
    sl->setRange(0, 100);
    // 440 is 100 pixels into a bar of 400, so the value is a quarter of 0..100. Likewise 640 is
    // 300 pixels in and gives 75.
    s.press({440, 960});
    EXPECT_FLOAT_EQ(sl->value(), 25);
    s.move({640, 970});
    EXPECT_FLOAT_EQ(sl->value(), 75);
    // The slider keeps following the pointer it was pressed with, even when that pointer is no
    // longer over the bar.
    s.move({2000, 970}); // beyond the bar: clamped
    EXPECT_FLOAT_EQ(sl->value(), 100);
    s.release({2000, 970});

    sl->setInteractable(false);
    // The same press gave 25 before, so a value still at 100 shows that it was refused.
    s.press({440, 960});
    EXPECT_FLOAT_EQ(sl->value(), 100);
}

// --- button and toggle

TEST(UiButton, ClicksOnlyWhenInteractableActiveAndEnabled) {
    // Each failing row switches off a single condition, so a failure points to the check that was
    // missed.
    struct Case {
        const char* what;
        bool interactable, active, enabled;
        int clicks;
    } cases[] = {
        {"normal", true, true, true, 1},
        {"not interactable", false, true, true, 0},
        {"inactive", true, false, true, 0},
        {"disabled", true, true, false, 0},
    };
    for (const Case& k : cases) {
        UiScene s;
        int clicks = 0;
        Button* b = s.button(s.canvas("C"), "B", {}, {200, 100}, &clicks);
        b->setInteractable(k.interactable);
        b->gameObject().setActive(k.active);
        b->setEnabled(k.enabled);
        s.click(kCentre);
        EXPECT_EQ(clicks, k.clicks) << k.what;
        EXPECT_EQ(b->click(), k.clicks == 1) << k.what; // the direct form obeys the same rule
    }
}

TEST(UiButton, PressOnOneAndReleaseOnAnotherClicksNeither) {
    UiScene s;
    GameObject* c = s.canvas("C");
    int a = 0, b = 0;
    Button* ba = s.button(c, "A", {-200, 0}, {200, 100}, &a);
    s.button(c, "B", {200, 0}, {200, 100}, &b);

    // 340 and 740 are the centres of A and B, 200 pixels to either side of the screen's middle.
    s.press({340, 960});
    EXPECT_TRUE(ba->pressed());
    s.move({740, 960});
    s.release({740, 960});
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(ba->pressed());

    // Leaving and coming back before the release still counts as a click.
    s.press({340, 960});
    s.move({740, 960});
    // Not the point that was pressed, but still inside A: a click needs the same button, not the
    // same position.
    s.move({350, 950});
    s.release({350, 950});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST(UiButton, MadeNonInteractableWhileHeldDoesNotClick) {
    UiScene s;
    int clicks = 0;
    Button* b = s.button(s.canvas("C"), "B", {}, {200, 100}, &clicks);
    s.press(kCentre);
    // The press was accepted while the button could still be used, so the click has to be refused
    // at the release.
    b->setInteractable(false);
    s.release(kCentre);
    EXPECT_EQ(clicks, 0);
}

TEST(UiButton, ReplacedListenersRunInsteadOfTheOldOnes) {
    UiScene s;
    int old = 0, now = 0, extra = 0;
    Button* b = s.button(s.canvas("C"), "B", {}, {200, 100}, &old);
    // Drops the counting listener that the helper added. A listener added after this runs
    // alongside the new one.
    b->onClick.replace([&] { ++now; });
    b->onClick.add([&] { ++extra; });
    s.click(kCentre);
    EXPECT_EQ(old, 0);
    EXPECT_EQ(now, 1);
    EXPECT_EQ(extra, 1);
}

TEST(UiToggle, ClickFlipsAndShowsTheCheckmark) {
    UiScene s;
    GameObject* t = s.image(s.canvas("C"), "T", {}, {100, 100});
    auto* toggle = t->addComponent<Toggle>();
    GameObject* mark = s.image(t, "Mark", {}, {50, 50});
    toggle->setCheckmark(mark);
    std::vector<bool> seen;
    toggle->valueChanged.add([&](bool on) { seen.push_back(on); });
    // Attaching the checkmark applies the current state at once: the toggle starts off, so the
    // mark is hidden before any click.
    EXPECT_FALSE(mark->activeSelf());

    s.click(kCentre);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->activeSelf());
    // The mark covers y 935..985 and is now active, so it is the topmost graphic here. It has no
    // listener of its own, and the click goes up to its parent.
    s.click({540, 970}); // on the checkmark, which belongs to the toggle
    EXPECT_FALSE(toggle->isOn());
    toggle->setIsOn(false); // no change, no signal
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

// --- hit-testing

TEST(UiHitTest, HigherSortedCanvasIsOnTopRegardlessOfTreeOrder) {
    // Both images have the same place and size, so the canvas order alone decides which one is
    // hit.
    struct Case {
        int firstOrder, secondOrder;
        const char* expected;
    } cases[] = {
        {5, 0, "First"},
        {0, 5, "Second"},
        {3, 3, "Second"}, // equal orders: the later canvas paints over the earlier
    };
    for (const Case& k : cases) {
        UiScene s;
        s.image(s.canvas("C1", k.firstOrder), "First", {}, {200, 200});
        s.image(s.canvas("C2", k.secondOrder), "Second", {}, {200, 200});
        // No frame has run yet, so the hit test has to place the canvases itself.
        Graphic* g = topGraphicUnder(s.e, kCentre);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->gameObject().name(), k.expected) << k.firstOrder << " vs " << k.secondOrder;
    }
}

TEST(UiHitTest, LaterSiblingIsOnTopAndChildrenOverParents) {
    UiScene s;
    GameObject* c = s.canvas("C");
    GameObject* a = s.image(c, "A", {}, {200, 200});
    s.image(c, "B", {50, 0}, {200, 200});
    s.image(a, "AChild", {-80, 0}, {40, 40});

    // A covers x 440..640, B 490..690 and AChild 440..480. At 560 A and B overlap and the later
    // sibling wins; at 460 B is out of reach and the child lies over its parent.
    EXPECT_EQ(topGraphicUnder(s.e, {560, 960})->gameObject().name(), "B");
    EXPECT_EQ(topGraphicUnder(s.e, {460, 960})->gameObject().name(), "AChild");
    a->transform().setAsLastSibling();
    EXPECT_EQ(topGraphicUnder(s.e, {560, 960})->gameObject().name(), "A");
    // The list runs from top to bottom, so B comes second now that A has been moved last. AChild
    // ends at x 480 and is not in it.
    auto under = graphicsUnder(s.e, {560, 960});
    ASSERT_EQ(under.size(), 2u);
    EXPECT_EQ(under[1]->gameObject().name(), "B");
}

TEST(UiHitTest, SkipsWhatCannotBeHit) {
    // The lambdas capture nothing, which is what lets them be stored as plain function pointers.
    struct Case {
        const char* what;
        void (*change)(GameObject& top);
    } cases[] = {
        {"inactive", [](GameObject& o) { o.setActive(false); }},
        {"disabled graphic", [](GameObject& o) { o.getComponent<Image>()->setEnabled(false); }},
        {"not a raycast target", [](GameObject& o) { o.getComponent<Image>()->setRaycastTarget(false); }},
    };
    for (const Case& k : cases) {
        UiScene s;
        GameObject* c = s.canvas("C");
        s.image(c, "Below", {}, {200, 200});
        // Top covers Below exactly, so Below can be found here only if Top is skipped.
        k.change(*s.image(c, "Top", {}, {200, 200}));
        EXPECT_EQ(topGraphicUnder(s.e, kCentre)->gameObject().name(), "Below") << k.what;
    }
    UiScene s;
    auto* img = s.image(s.canvas("C"), "Clear", {}, {200, 200})->getComponent<Image>();
    img->setAlpha(0); // invisible, but still a hit area
    EXPECT_EQ(topGraphicUnder(s.e, kCentre), img);
}

// The placement is kept between hit tests: each case hit-tests first (so it is cached), then
// changes something with no frame in between, and the next hit test must see the change.
TEST(UiHitTest, SeesEveryChangeMadeSinceTheLastOne) {
    // The members are initialised in the order they are declared: the scene must come first, then
    // the canvases, and each parent before its children. Top wins at the start through its
    // canvas's order, and its holder has no graphic of its own.
    struct Scene {
        UiScene s;
        GameObject* low = s.canvas("Low", 0);
        GameObject* high = s.canvas("High", 1);
        GameObject* holder = s.box(high, "Holder", {}, {400, 400});
        GameObject* below = s.image(low, "Below", {}, {200, 200});
        GameObject* top = s.image(holder, "Top", {}, {200, 200});
    };
    struct Case {
        const char* what;
        void (*change)(Scene&);
        const char* expected;
    } cases[] = {
        {"nothing", [](Scene&) {}, "Top"},
        {"moved away",
         [](Scene& k) {
             k.top->rectTransform().setAnchoredPosition({400, 0});
         },
         "Below"},
        {"holder moved away",
         [](Scene& k) {
             // None of Top's own values change here, so noticing changes on the widget itself is
             // not enough: a parent's move has to count too.
             k.holder->rectTransform().setAnchoredPosition({0, 500});
         },
         "Below"},
        {"holder shrunk, anchored to its corner",
         [](Scene& k) {
             k.top->rectTransform().setAnchors({1, 1}, {1, 1});
             k.holder->rectTransform().setSizeDelta({1000, 1000});
         },
         "Below"},
        {"deactivated", [](Scene& k) { k.top->setActive(false); }, "Below"},
        {"graphic disabled", [](Scene& k) { k.top->getComponent<Image>()->setEnabled(false); }, "Below"},
        {"destroyed", [](Scene& k) { k.top->destroyNow(); }, "Below"},
        {"its canvas sorted lower", [](Scene& k) { k.high->getComponent<Canvas>()->setSortingOrder(-1); },
         "Below"},
        {"its canvas disabled", [](Scene& k) { k.high->getComponent<Canvas>()->setEnabled(false); }, "Below"},
        {"masked out by its holder",
         [](Scene& k) {
             k.holder->rectTransform().setSizeDelta({10, 10});
             k.holder->rectTransform().setAnchoredPosition({300, 0});
             k.holder->addComponent<Mask>();
         },
         "Below"},
        {"moved to the lower canvas, after its image",
         [](Scene& k) { k.top->transform().setParent(&k.low->transform()); }, "Top"},
        {"moved to the lower canvas, before its image",
         [](Scene& k) {
             k.top->transform().setParent(&k.low->transform());
             // Placed first, Top is painted before Below and ends up underneath it.
             k.top->transform().setAsFirstSibling();
         },
         "Below"},
        {"the lower canvas sorted higher",
         [](Scene& k) { k.low->getComponent<Canvas>()->setSortingOrder(2); }, "Below"},
        {"screen resized", [](Scene& k) { k.s.screen->setSize(2160, 3840); }, "Top"},
    };
    for (const Case& k : cases) {
        Scene sc;
        ASSERT_EQ(topGraphicUnder(sc.s.e, kCentre)->gameObject().name(), "Top");
        k.change(sc);
        // Worked out after the change, because one of the cases resizes the screen and moves its
        // centre.
        Vec2 centre = currentScreenSize(sc.s.e) / 2;
        Graphic* g = topGraphicUnder(sc.s.e, centre);
        ASSERT_NE(g, nullptr) << k.what;
        EXPECT_EQ(g->gameObject().name(), k.expected) << k.what;
    }
}

TEST(UiHitTest, PartsOutsideAMaskAreNotHit) {
    UiScene s;
    GameObject* c = s.canvas("C");
    s.image(c, "Back", {}, {1000, 1000});
    GameObject* view = s.box(c, "View", {}, {200, 200}); // x 440..640
    view->addComponent<Mask>();
    int clicks = 0;
    s.button(view, "Wide", {150, 0}, {300, 100}, &clicks); // x 540..840, masked past 640

    // 600 is inside both the view and the button. 700 is inside the button's rectangle but past
    // the mask, so the hit and the click go to Back, which has no listener, and the count stays at
    // 0.
    EXPECT_EQ(topGraphicUnder(s.e, {600, 960})->gameObject().name(), "Wide");
    EXPECT_EQ(topGraphicUnder(s.e, {700, 960})->gameObject().name(), "Back");
    s.click({700, 960});
    EXPECT_EQ(clicks, 0);
    s.click({600, 960});
    EXPECT_EQ(clicks, 1);
}

TEST(UiHitTest, APanelAboveAButtonBlocksIt) {
    UiScene s;
    GameObject* c = s.canvas("C");
    int clicks = 0;
    s.button(c, "B", {}, {200, 100}, &clicks);
    // The panel listens to nothing, yet it blocks the click by being the topmost graphic.
    s.image(s.canvas("Popup", 10), "Panel", {}, {600, 600});
    s.click(kCentre);
    EXPECT_EQ(clicks, 0);
    // The listener is looked for from the topmost graphic up through its parents, not among the
    // graphics lying beneath it.
    EXPECT_EQ(listenerUnder(s.e, kCentre), nullptr);
}

TEST(UiPointer, ListenerGetsDownDragUpAndClickForASwipe) {
    UiScene s;
    // Covers the whole reference screen, so the pointer stays over it during the swipe.
    GameObject* area = s.image(s.canvas("C"), "Area", {}, {1080, 1920});
    auto* sig = area->addComponent<PointerSignals>();
    std::vector<std::string> log;
    Vec2 dragged{};
    sig->down.add([&](const PointerEvent& e) { log.push_back("down " + std::to_string(int(e.position.x))); });
    sig->drag.add([&](const PointerEvent& e) {
        dragged += e.delta;
        // The press position stays at the start of the gesture while the position and delta move
        // on.
        EXPECT_EQ(e.pressPosition, (Vec2{100, 500}));
    });
    sig->up.add([&](const PointerEvent& e) { log.push_back("up " + std::to_string(int(e.position.x))); });
    sig->click.add([&](const PointerEvent&) { log.push_back("click"); });

    s.press({100, 500});
    s.move({300, 520});
    s.release({400, 500});
    // A swipe of 300 pixels still ends in a click, because the release is over the same listener;
    // distance does not cancel it. The click comes after the up.
    EXPECT_EQ(log, (std::vector<std::string>{"down 100", "up 400", "click"}));
    // The move adds (200, 20) and the release, at a new point, adds (100, -20). The sum is right
    // only if that last stretch is raised as a drag too.
    EXPECT_EQ(dragged, (Vec2{300, 0}));
}

TEST(UiPointer, ScreenPointOfAWidgetIsTheCentreOfItsRectangle) {
    // Half the reference size, so canvas offsets are halved in pixels: 200 to the right becomes
    // 100, and 100 down becomes 50.
    UiScene s(540, 960);
    GameObject* b = s.image(s.canvas("C"), "B", {200, -100}, {100, 50});
    auto p = screenPointOf(s.e, *b);
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, (Vec2{270 + 100, 480 - 50}));
    // An inactive widget has no point on the screen, so the result is empty and must be checked
    // before it is used.
    b->setActive(false);
    EXPECT_FALSE(screenPointOf(s.e, *b));
}

// --- canvas mapping

TEST(UiCanvas, MapsTheReferenceLayoutOntoTheScreen) {
    struct Case {
        int w, h;
        // On 1080×2400 the width ratio is 1 and the height ratio 1.25. Fit takes the smaller, so
        // the whole reference layout stays visible; MatchHeight takes 1.25 whatever the width.
        CanvasScaling scaling;
        float scale;
        // The screen size divided by the scale: at 1.25, 1080×2400 pixels become 864×1920 canvas
        // units.
        Vec2 canvasSize;
        // At 1.25 the box is 250×125 pixels, and centring it on (540, 1200) puts its corner at
        // (415, 1137.5).
        Rect centredBox; // a 200×100 box in the middle
        float topEdge;   // a box pinned to the canvas's top edge
        // Where the 1080×1920 layout lands in pixels, centred. Fit leaves a band of 240 above and
        // below the tall screen, while MatchHeight makes it 1350 wide, so it sticks out by 135 on
        // each side.
        Rect referenceRect;
    } cases[] = {
        {540, 960, CanvasScaling::Fit, 0.5f, {1080, 1920}, {220, 455, 100, 50}, 960, {0, 0, 540, 960}},
        {1080, 2400, CanvasScaling::Fit, 1, {1080, 2400}, {440, 1150, 200, 100}, 2400, {0, 240, 1080, 1920}},
        {1080,
         2400,
         CanvasScaling::MatchHeight,
         1.25f,
         {864, 1920},
         {415, 1137.5f, 250, 125},
         2400,
         {-135, 0, 1350, 2400}},
    };
    for (const Case& k : cases) {
        UiScene s(k.w, k.h);
        GameObject* c = s.canvas("C");
        c->getComponent<Canvas>()->setScaling(k.scaling);
        GameObject* mid = s.box(c, "Mid", {}, {200, 100});
        GameObject* top = s.box(c, "Top", {}, {100, 100});
        top->rectTransform().setAnchors({0.5f, 1}, {0.5f, 1});
        // With the pivot on the box's upper edge, position 0 puts that edge exactly on the
        // canvas's top.
        top->rectTransform().setPivot({0.5f, 1});
        top->rectTransform().setAnchoredPosition({0, 0});
        s.e.frame(kDt);
        auto* canvas = c->getComponent<Canvas>();
        canvas->refresh({float(k.w), float(k.h)}, nullptr);
        std::string at = std::to_string(k.w) + "x" + std::to_string(k.h);
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), k.scale) << at;
        EXPECT_EQ(c->transform().rect().size(), k.canvasSize) << at;
        EXPECT_EQ(mid->transform().worldRect(), k.centredBox) << at;
        EXPECT_FLOAT_EQ(top->transform().worldRect().max().y, k.topEdge) << at;
        EXPECT_EQ(canvas->referenceRectOnScreen(), k.referenceRect) << at;
    }
}

TEST(UiCanvas, FollowsAResizedScreen) {
    UiScene s(1080, 1920);
    GameObject* mid = s.box(s.canvas("C"), "Mid", {}, {200, 100});
    s.screen->setSize(540, 960);
    // No frame has run since the resize, so asking for the point has to place the canvas for the
    // new size first.
    EXPECT_EQ(screenPointOf(s.e, *mid), (Vec2{270, 480}));
    EXPECT_EQ(mid->transform().worldRect(), (Rect{220, 455, 100, 50}));
}

TEST(UiCanvas, WorldSpaceCanvasFollowsItsTargetThroughTheCamera) {
    UiScene s;
    GameObject* cam = s.e.createObject("Camera");
    // The size is half the visible height, so 1920 pixels show 10 units.
    cam->addComponent<Camera>()->setOrthographicSize(5); // 192 px per unit on 1920 px
    GameObject* enemy = s.e.createObject("Enemy");
    enemy->transform().setPosition({1, 2, 0});

    GameObject* c = s.e.createObject("Bar");
    auto* canvas = c->addComponent<Canvas>(CanvasMode::WorldSpace);
    c->transform().setLocalScale({0.01f, 0.01f, 1}); // 100 canvas units per world unit
    // The offset is in world units: the bar is kept one unit above the enemy.
    canvas->follow(enemy, {0, 1, 0});
    GameObject* fill = s.image(c, "Fill", {}, {100, 20});

    s.e.frame(kDt);
    // Moved after the frame, so the canvas has to catch up with its target when the point is asked
    // for. Otherwise x would still be one unit, 192 pixels, too far left.
    enemy->transform().setPosition({2, 2, 0});
    auto p = screenPointOf(s.e, *fill);
    ASSERT_TRUE(p);
    // The screen's middle shows the world origin. The enemy at (2, 2) plus the offset makes (2,
    // 3), hence 384 pixels right and 576 up.
    EXPECT_NEAR(p->x, 540 + 2 * 192, 1e-3);
    EXPECT_NEAR(p->y, 960 + 3 * 192, 1e-3);
    EXPECT_EQ(topGraphicUnder(s.e, *p)->gameObject().name(), "Fill");
    EXPECT_EQ(topGraphicUnder(s.e, *p + Vec2{100, 0}), nullptr); // 192 px wide: 96 each side

    cam->setActive(false); // nothing sees a world canvas without a camera
    EXPECT_EQ(topGraphicUnder(s.e, *p), nullptr);
}

// --- layout

TEST(UiLayout, HorizontalLayoutPlacesChildrenSkippingIgnoredAndInactive) {
    struct Case {
        ChildAlignment align;
        // MiddleCenter worked through: padding leaves x -230..250, which is 480 wide, and the
        // items take 190. Half of the spare 290 is 145, so A starts at -85 and B at -85 + 110 =
        // 25. Vertically, half of the spare 55 puts the top at 45 - 27.5 = 17.5.
        float firstLeft, firstTop, secondLeft;
    } cases[] = {
        // Parent x -250..250, y -50..50; padding left 20, top 5; items 100 + 10 + 80 = 190.
        {ChildAlignment::UpperLeft, -230, 45, -120},
        {ChildAlignment::MiddleCenter, -85, 17.5f, 25},
        {ChildAlignment::LowerRight, 60, -10, 170},
    };
    for (const Case& k : cases) {
        UiScene s;
        GameObject* row = s.box(s.canvas("C"), "Row", {}, {500, 100});
        auto* layout = row->addComponent<HorizontalLayout>();
        layout->setSpacing(10);
        layout->setPadding({20, 0, 5, 0});
        layout->setChildAlignment(k.align);
        GameObject* a = s.box(row, "A", {}, {100, 40});
        a->rectTransform().setPivot({0, 0}); // the pivot does not move the laid-out rectangle
        GameObject* free = s.box(row, "Free", {33, 44}, {50, 60});
        free->addComponent<LayoutElement>()->setIgnoreLayout(true);
        // Wide enough to push B aside and upset the alignment if it were counted.
        GameObject* hidden = s.box(row, "Hidden", {}, {300, 40});
        hidden->setActive(false);
        GameObject* b = s.box(row, "B", {}, {80, 40});
        layout->layout();

        // The rectangle in the parent's coordinates. An object's rect is relative to its own
        // pivot, so the position is added; this makes A, with its pivot in the corner, comparable
        // with B, whose pivot is in the middle.
        auto local = [&](GameObject* o) {
            Rect r = o->transform().rect();
            Vec2 p = o->transform().localPosition().xy();
            return Rect{p.x + r.x, p.y + r.y, r.width, r.height};
        };
        int row_ = int(k.align);
        EXPECT_FLOAT_EQ(local(a).x, k.firstLeft) << row_;
        EXPECT_FLOAT_EQ(local(a).max().y, k.firstTop) << row_;
        EXPECT_FLOAT_EQ(local(b).x, k.secondLeft) << row_;
        EXPECT_EQ(free->transform().anchoredPosition(), (Vec2{33, 44})) << row_;
    }
}

// --- dumps

// Widget base types are looked up by kind bits, not dynamic_cast: a derived type is found by
// its base, and never passed off as a sibling type that shares the base.
TEST(UiComponents, LookUpFindsDerivedTypesByTheirBaseOnly) {
    UiScene s;
    GameObject* o = s.image(s.canvas("C"), "Widget", {}, {100, 100});
    auto* toggle = o->addComponent<Toggle>();
    EXPECT_EQ(o->getComponent<Graphic>(), o->getComponent<Image>());
    EXPECT_EQ(o->getComponent<Selectable>(), toggle);
    EXPECT_EQ(o->getComponent<PointerListener>(), toggle);
    EXPECT_EQ(o->getComponent<Toggle>(), toggle);
    EXPECT_EQ(o->getComponent<Button>(), nullptr); // a Selectable, but not a Button
    EXPECT_EQ(o->getComponent<Text>(), nullptr);   // a Graphic, but not a Text
    EXPECT_EQ(o->getComponent<Mask>(), nullptr);

    // Takes effect at once: the lookups just below must not find the toggle under either of its
    // base types, although no frame has run.
    o->destroyComponent(*toggle);
    EXPECT_EQ(o->getComponent<Selectable>(), nullptr);
    EXPECT_EQ(o->getComponent<PointerListener>(), nullptr);
    auto* button = o->addComponent<Button>();
    EXPECT_EQ(o->getComponent<Selectable>(), button);
    // Swapping the toggle for a button leaves the image as the one graphic.
    EXPECT_EQ(o->getComponents<Graphic>().size(), 1u);
}

TEST(UiDump, WidgetsReportWhatScriptsCheck) {
    UiScene s;
    GameObject* c = s.canvas("C");
    auto* text = s.box(c, "T", {}, {100, 100})->addComponent<Text>("Hello");
    text->setColor(Color{1, 0, 0, 0.5f});
    auto* slider = s.box(c, "S", {}, {100, 100})->addComponent<Slider>();
    slider->setRange(0, 10);
    slider->setValue(4);
    auto* toggle = s.box(c, "G", {}, {100, 100})->addComponent<Toggle>(true);
    auto* button = s.box(c, "B", {}, {100, 100})->addComponent<Button>();
    button->setInteractable(false);

    EXPECT_EQ(text->typeName(), "Text");
    EXPECT_EQ(dumped(*text, "text"), DumpValue(std::string("Hello")));
    // 0.5 and 4 have exact float forms, so comparing them with double values is reliable; a value
    // such as 0.1 would differ between the two.
    EXPECT_EQ(dumped(*text, "alpha"), DumpValue(0.5));
    // The alpha goes last: 0.5 × 255 is 127.5, rounded up to 128, which is 80 in hexadecimal.
    EXPECT_EQ(dumped(*text, "color"), DumpValue(std::string("#ff000080")));
    EXPECT_EQ(slider->typeName(), "Slider");
    EXPECT_EQ(dumped(*slider, "value"), DumpValue(4.0));
    EXPECT_EQ(toggle->typeName(), "Toggle");
    EXPECT_EQ(dumped(*toggle, "isOn"), DumpValue(true));
    EXPECT_EQ(button->typeName(), "Button");
    EXPECT_EQ(dumped(*button, "interactable"), DumpValue(false));
}
