// The draw-list builder, the camera and world sprites: what a frame would paint, in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/sprite_renderer.h"
#include "engine/screen/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

// Sprites named after what they stand for, so an item tells where it came from.
Sprite sprite(Engine& e, const std::string& name, int w = 100, int h = 100, float ppu = 100) {
    // The prefix is exactly ten characters, the number that names() cuts off again. Change one and
    // the other has to follow.
    SpriteData d;
    d.name = "draw_test_" + name;
    d.width = w;
    d.height = h;
    d.pixelsPerUnit = ppu;
    return e.sprites().add(d);
}

// Turns a draw list into short names in paint order, so a test can compare the whole order in one
// go. Items with a valid sprite give the sprite's name without its prefix. The rest give their
// text, which is how a label shows up.
std::vector<std::string> names(const Engine& e, const DrawList& list) {
    std::vector<std::string> out;
    for (auto& it : list.items) {
        // substr(10) throws std::out_of_range for a name shorter than ten characters, so sprites
        // drawn in these tests should come from sprite(). Example: "draw_test_panel" becomes
        // "panel".
        std::string n = it.sprite.valid() ? e.sprites().nameOf(it.sprite).substr(10) : it.text;
        out.push_back(n);
    }
    return out;
}

// A fresh engine with a Screen module, plus helpers that each make one kind of object and return a
// raw pointer to it. The objects belong to e, so such a pointer is good until its object is
// destroyed or the scene ends.
struct DrawScene {
    Engine e;
    DrawScene(int w = 1080, int h = 1920) { e.addModule(std::make_shared<Screen>(w, h)); }
    // The half height is in world units. With the default 5, the 1920 px high screen spans 10
    // units, so one unit is 192 px.
    Camera* camera(Vec3 at = {}, float halfHeight = 5) {
        GameObject* o = e.createObject("Camera");
        o->transform().setPosition(at);
        auto* c = o->addComponent<Camera>();
        c->setOrthographicSize(halfHeight);
        return c;
    }
    // The object and its sprite share the name, so the name found in the list also identifies the
    // object. Without a parent the object becomes a root, placed after the roots made before it.
    SpriteRenderer* world(const std::string& name, int layer, int order, GameObject* parent = nullptr) {
        GameObject* o = e.createObject(name, parent ? &parent->transform() : nullptr);
        auto* r = o->addComponent<SpriteRenderer>(sprite(e, name));
        r->sortingLayer = layer;
        r->sortingOrder = order;
        return r;
    }
    GameObject* canvas(const std::string& name, int order) {
        GameObject* o = e.createObject(name);
        o->addComponent<Canvas>()->setSortingOrder(order);
        return o;
    }
    // A zero offset centres the picture on its parent. On the 1080 × 1920 screen a 100 × 100 image
    // directly under a canvas therefore covers 490..590 × 910..1010.
    GameObject* image(GameObject* parent, const std::string& name, Vec2 offset = {}, Vec2 size = {100, 100}) {
        GameObject* o = e.createObject(name, &parent->transform());
        o->rectTransform().setSizeDelta(size);
        o->rectTransform().setAnchoredPosition(offset);
        o->addComponent<Image>(sprite(e, name));
        return o;
    }
};

} // namespace

// World sprites sort by layer, then by order within the layer, then by tree position. Thus
// "ground" comes first through layer -1 although its order is 100, and "front" comes last through
// layer 1 although its order is 0. Canvases follow, lowest sorting order first (-1 before 2), and
// inside a canvas a parent is painted before its children and its later siblings.
TEST(DrawList, WorldSortedBeforeCanvasesInSortingAndHierarchyOrder) {
    DrawScene s;
    Camera* cam = s.camera();
    cam->setBackgroundColor(Color{0.1f, 0.2f, 0.3f, 1});
    // Interface made first, so tree order alone would put it before the world.
    GameObject* hud = s.canvas("Hud", 2);
    GameObject* panel = s.image(hud, "panel");
    s.image(panel, "panelChild");
    s.image(hud, "hudLast");
    GameObject* back = s.canvas("Back", -1);
    s.image(back, "backImage");

    GameObject* group = s.e.createObject("Group");
    s.world("front", 1, 0);
    s.world("tieA", 0, 5, group); // same layer and order: tree order decides
    s.world("tieB", 0, 5);
    s.world("behind", 0, -3);
    s.world("ground", -1, 100);

    DrawList list = buildDrawList(s.e);
    EXPECT_EQ(list.clearColor, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(names(s.e, list), (std::vector<std::string>{"ground", "behind", "tieA", "tieB", "front",
                                                          "backImage", "panel", "panelChild", "hudLast"}));
}

// Each object here has one reason to be skipped: inactive object, disabled component, zero alpha,
// zero fill, hidden ancestor, empty text or disabled canvas. Two ordinary images stay, which shows
// that skipping a sibling does not disturb the others.
TEST(DrawList, LeavesOutWhatIsNotShown) {
    DrawScene s;
    // The camera is needed so that the two world sprites are missing because of their own state.
    // Without one, no world sprite would be drawn at all.
    s.camera();
    GameObject* c = s.canvas("C", 0);
    GameObject* shown = s.image(c, "shown");
    s.image(c, "inactive")->setActive(false);
    s.image(shown, "childOfShown");
    s.image(c, "disabled")->getComponent<Image>()->setEnabled(false);
    s.image(c, "transparent")->getComponent<Image>()->setAlpha(0);
    s.image(c, "emptyFill")->getComponent<Image>()->setFillAmount(0);
    GameObject* hiddenParent = s.image(c, "hiddenParent");
    // This image stays active itself; it disappears because its parent is switched off on the next
    // line.
    s.image(hiddenParent, "underHidden");
    hiddenParent->setActive(false);
    s.e.createObject("Label", &c->transform())->addComponent<Text>(""); // nothing to write
    s.world("worldOff", 0, 0)->setEnabled(false);
    s.world("worldClear", 0, 0)->setColor(Color::clear());
    s.canvas("Off", 5)->getComponent<Canvas>()->setEnabled(false);
    s.image(s.e.find("Off"), "inDisabledCanvas");

    EXPECT_EQ(names(s.e, buildDrawList(s.e)), (std::vector<std::string>{"shown", "childOfShown"}));
}

constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

// The engine keeps its cameras and drawables in lists; each case builds once (so the lists
// and their order are settled), changes something and builds again.
TEST(DrawList, CamerasAndDrawablesFollowEnablingDestructionAndTreeOrder) {
    // Members are initialised in the order they are declared, so s must stay first: all the others
    // are made through it. The same order fixes the tree: first camera, second camera, Group with
    // a inside, then b and c.
    struct Scene {
        DrawScene s;
        Camera* first = s.camera();
        Camera* second = s.camera();
        GameObject* group = s.e.createObject("Group");
        SpriteRenderer* a = s.world("a", 0, 0, group);
        SpriteRenderer* b = s.world("b", 0, 0);
        SpriteRenderer* c = s.world("c", 0, 0);
        Scene() {
            first->setBackgroundColor(kRed);
            second->setBackgroundColor(kBlue);
        }
    };
    // One change and what the next build should give. The change is a plain function pointer, so
    // its lambda cannot capture and reaches everything through the Scene it receives. The clear
    // colour tells which camera was used: red for the first, blue for the second. The camera that
    // comes earliest in tree order wins, so a parent goes before its child, as when the first
    // camera is moved under the second.
    struct Case {
        const char* what;
        void (*change)(Scene&);
        Color clear;
        std::vector<std::string> order;
    } cases[] = {
        {"nothing", [](Scene&) {}, kRed, {"a", "b", "c"}},
        {"first camera disabled", [](Scene& k) { k.first->setEnabled(false); }, kBlue, {"a", "b", "c"}},
        {"first camera's object inactive",
         [](Scene& k) { k.first->gameObject().setActive(false); },
         kBlue,
         {"a", "b", "c"}},
        {"first camera destroyed",
         [](Scene& k) { k.first->gameObject().destroyNow(); },
         kBlue,
         {"a", "b", "c"}},
        {"second camera moved first",
         [](Scene& k) { k.second->transform().setAsFirstSibling(); },
         kBlue,
         {"a", "b", "c"}},
        {"first camera moved under the second",
         [](Scene& k) { k.first->transform().setParent(&k.second->transform()); },
         kBlue,
         {"a", "b", "c"}},
        {"both cameras gone",
         [](Scene& k) {
             // One camera is disabled and the other destroyed, so both ways of leaving are covered
             // together. destroy() completes at the end of a frame, hence the frame of zero length
             // before the next build. With no camera left the world sprites vanish too, and the
             // expected order is empty.
             k.first->setEnabled(false);
             k.second->gameObject().destroy();
             k.s.e.frame(0);
         },
         Color::black(),
         {}},
        {"c moved under the group",
         [](Scene& k) { k.c->transform().setParent(&k.group->transform()); },
         kRed,
         {"a", "c", "b"}},
        {"b moved first", [](Scene& k) { k.b->transform().setAsFirstSibling(); }, kRed, {"b", "a", "c"}},
        {"a disabled and enabled again (joins last, drawn in tree order)",
         [](Scene& k) {
             // The build between the two switches lets the list settle without a. When a is
             // enabled again it really joins anew, behind b and c, and has to be sorted back to
             // the front.
             k.a->setEnabled(false);
             (void)buildDrawList(k.s.e);
             k.a->setEnabled(true);
         },
         kRed,
         {"a", "b", "c"}},
        {"group inactive", [](Scene& k) { k.group->setActive(false); }, kRed, {"b", "c"}},
        {"b's component destroyed",
         [](Scene& k) { k.b->gameObject().destroyComponent(*k.b); },
         kRed,
         {"a", "c"}},
        {"sorting order changed", [](Scene& k) { k.a->sortingOrder = 1; }, kRed, {"b", "c", "a"}},
        {"a later drawable added before the others",
         [](Scene& k) { k.s.world("d", 0, 0)->transform().setAsFirstSibling(); },
         kRed,
         {"d", "a", "b", "c"}},
    };
    for (const Case& k : cases) {
        // A new scene for each case, so no change carries over into the next one.
        Scene sc;
        // Besides settling the lists, this confirms the starting order; if it were wrong, the
        // results after the change would mean nothing.
        ASSERT_EQ(names(sc.s.e, buildDrawList(sc.s.e)), (std::vector<std::string>{"a", "b", "c"}));
        k.change(sc);
        DrawList list = buildDrawList(sc.s.e);
        EXPECT_EQ(list.clearColor, k.clear) << k.what;
        EXPECT_EQ(names(sc.s.e, list), k.order) << k.what;
    }
}

// A canvas needs no camera, so "ui" is still drawn while the world sprite is dropped and the clear
// colour falls back to black.
TEST(DrawList, NoCameraMeansNoWorldAndABlackClear) {
    DrawScene s;
    s.world("alone", 0, 0);
    s.image(s.canvas("C", 0), "ui");
    DrawList list = buildDrawList(s.e);
    EXPECT_EQ(list.clearColor, Color::black());
    EXPECT_EQ(names(s.e, list), (std::vector<std::string>{"ui"}));
}

// A mask limits its descendants to its own rectangle, cut down by the masks above it. The inner
// mask reaches from x 540 to 940 but the outer one ends at 740, so "deep" is clipped to 540..740,
// a width of 200. Vertically the inner mask's 910..1010 lies within 760..1160 and keeps its height
// of 100.
TEST(DrawList, MasksClipTheirChildrenToNestedIntersections) {
    DrawScene s;
    GameObject* c = s.canvas("C", 0);
    GameObject* outer = s.image(c, "outer", {}, {400, 400}); // 340..740 × 760..1160
    outer->addComponent<Mask>();
    GameObject* inner = s.image(outer, "inner", {200, 0}, {400, 100}); // 540..940 × 910..1010
    inner->addComponent<Mask>();
    // Much larger than both masks, so the clip and the item's own rectangle differ clearly. It is
    // centred on the inner mask at (740, 960), and half its size back from there gives the corner
    // (240, 460).
    s.image(inner, "deep", {}, {1000, 1000});
    s.image(outer, "sibling");
    s.image(c, "after");

    DrawList list = buildDrawList(s.e);
    ASSERT_EQ(names(s.e, list), (std::vector<std::string>{"outer", "inner", "deep", "sibling", "after"}));
    const auto& it = list.items;
    EXPECT_FALSE(it[0].clipped); // a mask does not clip its own picture
    EXPECT_TRUE(it[1].clipped);
    EXPECT_EQ(it[1].clip, (Rect{340, 760, 400, 400}));
    EXPECT_TRUE(it[2].clipped);
    EXPECT_EQ(it[2].clip, (Rect{540, 910, 200, 100}));
    EXPECT_EQ(it[2].dest, (Rect{240, 460, 1000, 1000})); // the item itself is not cut
    EXPECT_EQ(it[3].clip, (Rect{340, 760, 400, 400}));   // the inner mask ends with its subtree
    EXPECT_FALSE(it[4].clipped);
}

// The tint multiplies the image's own colour channel by channel, alpha included. Pressed: {1, 0.5,
// 1, 1} times {0.5, 0.5, 0.5, 1} gives {0.5, 0.25, 0.5, 1}. Disabled: the same colour times {0.4,
// 0.4, 0.4, 0.5} gives {0.4, 0.2, 0.4, 0.5}. An enabled button at rest leaves the colour as it is.
TEST(DrawList, ButtonLooksTintTheirGraphics) {
    struct Case {
        bool interactable, pressed;
        Color expected;
    } cases[] = {
        {true, false, {1, 0.5f, 1, 1}},
        {true, true, {0.5f, 0.25f, 0.5f, 1}},
        {false, false, {0.4f, 0.2f, 0.4f, 0.5f}},
        {false, true, {0.4f, 0.2f, 0.4f, 0.5f}}, // disabled wins
    };
    for (const Case& k : cases) {
        DrawScene s;
        GameObject* b = s.image(s.canvas("C", 0), "button");
        b->getComponent<Image>()->setColor({1, 0.5f, 1, 1});
        auto* button = b->addComponent<Button>();
        button->setPressedTint({0.5f, 0.5f, 0.5f, 1});
        button->setDisabledTint({0.4f, 0.4f, 0.4f, 0.5f});
        // The press goes in while the button's interactable state is still untouched. In the last
        // case the button is thus already pressed when it is disabled, which is what puts the two
        // looks in competition.
        if (k.pressed) button->onPointerDown({});
        button->setInteractable(k.interactable);
        DrawList list = buildDrawList(s.e);
        ASSERT_EQ(list.items.size(), 1u);
        EXPECT_EQ(list.items[0].color, k.expected) << k.interactable << k.pressed;
    }
}

// This screen is half as large each way as the default one, where one canvas unit is one pixel, so
// everything is halved. The font goes from 48 to 24 and the 600 × 100 box to 300 × 50. Centred on
// (270, 480), that box has its corner at (120, 455).
TEST(DrawList, TextBecomesALabelInScreenPixels) {
    DrawScene s(540, 960);
    GameObject* c = s.canvas("C", 0);
    GameObject* o = s.e.createObject("Title", &c->transform());
    o->rectTransform().setSizeDelta({600, 100});
    auto* t = o->addComponent<Text>("Привет, мир");
    t->setFontSize(48);
    t->setAlignment(TextAlign::Right);
    t->setBold(true);
    t->setColor({1, 1, 0, 1});

    DrawList list = buildDrawList(s.e);
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& it = list.items[0];
    EXPECT_EQ(it.kind, DrawItem::Label);
    EXPECT_EQ(it.text, "Привет, мир");
    EXPECT_FLOAT_EQ(it.fontSize, 24);
    EXPECT_EQ(it.align, TextAlign::Right);
    EXPECT_TRUE(it.bold);
    EXPECT_EQ(it.dest, (Rect{120, 455, 300, 50}));
}

// One image is rebuilt after each change of its settings, so every build has to read the current
// values. The box is 400 × 100 centred on (540, 960), which puts its corner at (340, 910).
TEST(DrawList, ImageFillSliceAndAspect) {
    DrawScene s;
    GameObject* c = s.canvas("C", 0);
    GameObject* o = s.e.createObject("Icon", &c->transform());
    o->rectTransform().setSizeDelta({400, 100});
    auto* img = o->addComponent<Image>(sprite(s.e, "wide", 200, 100));
    // The 200 × 100 sprite is limited by the height of the box, so it stays 200 wide and its left
    // edge moves to 540 - 100 = 440.
    img->setPreserveAspect(true);
    img->setFillAmount(1.5f); // kept in range
    DrawList list = buildDrawList(s.e);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].dest, (Rect{440, 910, 200, 100})); // 2:1 inside 4:1, centred
    EXPECT_FLOAT_EQ(list.items[0].fill, 1);

    // With the aspect no longer kept, the picture stretches over the whole box again.
    img->setPreserveAspect(false);
    img->setType(ImageType::Sliced);
    img->setFillAmount(0.3f);
    list = buildDrawList(s.e);
    EXPECT_EQ(list.items[0].dest, (Rect{340, 910, 400, 100}));
    EXPECT_TRUE(list.items[0].sliced);
    EXPECT_FLOAT_EQ(list.items[0].fill, 0.3f);

    img->setSprite({}); // no sprite: a plain rectangle in the colour
    list = buildDrawList(s.e);
    EXPECT_EQ(list.items[0].kind, DrawItem::SolidRect);
}

// Pixels per unit are the screen height divided by twice the half height: 1920 / 10 = 192, 960 / 8
// = 120 and 2400 / 19.2 = 125. The cases vary the screen, the camera position and the zoom
// together, so a formula tied to one of them would fail.
TEST(Camera, WorldAndScreenRoundTrip) {
    struct Case {
        Vec2 screen;
        Vec3 cameraAt;
        float halfHeight;
    } cases[] = {
        {{1080, 1920}, {0, 0, -10}, 5},
        {{540, 960}, {3, -2, 0}, 4},
        {{1080, 2400}, {-7.5f, 12, 0}, 9.6f},
    };
    for (const Case& k : cases) {
        DrawScene s;
        Camera* cam = s.camera(k.cameraAt, k.halfHeight);
        Vec2 centre = k.screen / 2;
        // The camera's own position lands in the middle of the screen, wherever the camera stands.
        Vec2 c = cam->worldToScreen(k.cameraAt, k.screen);
        EXPECT_NEAR(c.x, centre.x, 1e-3);
        EXPECT_NEAR(c.y, centre.y, 1e-3);
        Vec2 top = cam->worldToScreen(k.cameraAt + Vec3{0, k.halfHeight, 0}, k.screen);
        EXPECT_NEAR(top.y, k.screen.y, 1e-3); // the half height reaches the top edge

        // Two opposite corners and an arbitrary point go to world space and back. This checks that
        // the two conversions undo each other, whatever the world position in between.
        for (Vec2 p : {Vec2{0, 0}, Vec2{17, 901}, k.screen}) {
            Vec3 w = cam->screenToWorld(p, k.screen);
            Vec2 back = cam->worldToScreen(w, k.screen);
            EXPECT_NEAR(back.x, p.x, 1e-2);
            EXPECT_NEAR(back.y, p.y, 1e-2);
        }
    }
    DrawScene s;
    Camera* cam = s.camera();
    cam->setOrthographicSize(0); // ignored: would divide by zero
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 5);
}

// Follows one sprite through every step of its transform. At 100 pixels per unit the 200 × 100
// picture is 2 × 1 units, and the scale of 2 makes it 4 × 1. The rotation does not swap width and
// height: the rectangle stays unrotated and the angle travels beside it in the item.
TEST(SpriteRenderer, SizeScaleRotationAndFlips) {
    DrawScene s;
    s.camera({1, 0, 0}, 5); // 192 px per unit
    GameObject* o = s.e.createObject("Hero");
    auto* r = o->addComponent<SpriteRenderer>(sprite(s.e, "hero", 200, 100, 100)); // 2 × 1 units
    o->transform().setPosition({2, 1, 0});
    o->transform().setLocalScale({2, 1, 1});
    o->transform().setEulerAngles({0, 0, 90});
    r->setFlipX(true);
    EXPECT_EQ(r->worldSize(), (Vec2{4, 1}));

    DrawList list = buildDrawList(s.e);
    ASSERT_EQ(list.items.size(), 1u);
    DrawItem it = list.items[0];
    EXPECT_EQ(it.kind, DrawItem::SpriteQuad);
    // The hero stands one unit right of and one unit above the camera, so it is 192 px from the
    // screen centre (540, 960) on both axes. Screen y grows upwards here.
    Vec2 at{540 + 192, 960 + 192};
    EXPECT_NEAR(it.pivot.x, at.x, 1e-3);
    EXPECT_NEAR(it.pivot.y, at.y, 1e-3);
    EXPECT_NEAR(it.dest.width, 4 * 192, 1e-3);
    EXPECT_NEAR(it.dest.height, 192, 1e-3);
    EXPECT_NEAR(it.dest.center().x, at.x, 1e-3);
    EXPECT_NEAR(it.rotation, 90, 1e-3);
    EXPECT_TRUE(it.flipX);

    o->transform().setLocalScale({-2, 1, 1}); // a mirroring scale undoes the flip
    // The item is copied out before the temporary list is destroyed at the end of this statement.
    // The width stays positive under the negative scale; the sign shows up in flipX alone.
    it = buildDrawList(s.e).items[0];
    EXPECT_FALSE(it.flipX);
    EXPECT_NEAR(it.dest.width, 4 * 192, 1e-3);
}
