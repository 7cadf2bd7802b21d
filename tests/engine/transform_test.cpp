/*
 * Checks how world and local values are derived from each other along a chain of parents, how
 * siblings are ordered and found by path, and how rectangles follow the anchors, size and pivot
 * set against their parent. The plain tests set up a small tree and compare it with positions
 * worked out by hand. The two cache tests build a fresh tree per case, read values at the bottom
 * of it so they are cached, change one thing higher up or the parent link itself, and read again:
 * a stale cache shows as the old value.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace engine;

namespace {
// Compares per axis with a small tolerance, because rotations and divisions by scale leave
// rounding errors.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

TEST(Transform, WorldThroughParentChain) {
    Engine e;
    GameObject* p = e.createObject("P");
    p->transform().setPosition({10, 0, 0});
    p->transform().setLocalEulerAngles({0, 0, 90});
    p->transform().setLocalScale({2, 2, 1});
    GameObject* c = e.createObject("C", &p->transform());
    // The parent's scale makes (1, 0, 0) into (2, 0, 0), its quarter turn about z makes that (0,
    // 2, 0), and its position brings it to (10, 2, 0).
    c->transform().setLocalPosition({1, 0, 0});
    expectNear(c->transform().position(), {10, 2, 0});
    // The way back: the offset from the parent is (0, -4, 0), turning it back by 90 degrees gives
    // (-4, 0, 0), and dividing by the scale of 2 gives (-2, 0, 0).
    c->transform().setPosition({10, -4, 0});
    expectNear(c->transform().localPosition(), {-2, 0, 0});
    EXPECT_NEAR(c->transform().eulerAngles().z, 90.f, 1e-3f);
    expectNear(c->transform().lossyScale(), {2, 2, 1});

    // Reparenting keeps the world position unless told otherwise.
    GameObject* q = e.createObject("Q");
    c->transform().setParent(&q->transform());
    expectNear(c->transform().position(), {10, -4, 0});
    // With false the local values are kept instead. Q sits at the origin, so the local position
    // under it was (10, -4, 0), and the same numbers now count from P.
    c->transform().setParent(&p->transform(), false);
    expectNear(c->transform().localPosition(), {10, -4, 0});
    // C is a child of P here, so this link would close a loop in the tree; it has to be refused
    // with an exception.
    EXPECT_THROW(p->transform().setParent(&c->transform()), std::logic_error);
}

TEST(Transform, EulerRoundTrip) {
    // The last case fixes the range of the result: 270 has to come back as 270 and not as -90,
    // which is the same turn.
    for (Vec3 d : {Vec3{0, 0, 45}, Vec3{30, 0, 0}, Vec3{0, 60, 0}, Vec3{10, 20, 30}, Vec3{0, 0, 270}}) {
        expectNear(Quat::fromEuler(d).toEuler(), d);
    }
}

TEST(Transform, SiblingOrderAndFind) {
    Engine e;
    GameObject* root = e.createObject("Root");
    auto& t = root->transform();
    GameObject* a = e.createObject("A", &t);
    GameObject* b = e.createObject("B", &t);
    GameObject* x = e.createObject("X", &b->transform());
    // The children go from A, B to B, A; setting A's index to 0 restores A, B, and making A last
    // gives B, A again.
    b->transform().setAsFirstSibling();
    EXPECT_EQ(b->transform().siblingIndex(), 0);
    EXPECT_EQ(a->transform().siblingIndex(), 1);
    a->transform().setSiblingIndex(0);
    EXPECT_EQ(&t.child(0).gameObject(), a);
    a->transform().setAsLastSibling();
    EXPECT_EQ(&t.child(1).gameObject(), a);
    // An object searches by a path that starts at its children, so its own name is left out. The
    // engine takes a path from a root, or a bare name that may sit deeper in the tree.
    EXPECT_EQ(root->find("B/X"), x);
    EXPECT_EQ(root->find("B/Y"), nullptr);
    EXPECT_EQ(e.find("Root/B/X"), x);
    EXPECT_EQ(e.find("X"), x);
    EXPECT_EQ(x->path(), "Root/B/X");
}

TEST(RectTransform, AnchoredPositionFollowsParentRect) {
    Engine e;
    GameObject* canvas = e.createObject("Canvas");
    auto& cr = canvas->rectTransform();
    cr.setSizeDelta({1080, 1920});
    GameObject* item = e.createObject("Item", &cr);
    auto& r = item->rectTransform();
    r.setAnchors({0, 1}, {0, 1}); // top-left corner
    r.setPivot({0, 1});
    r.setSizeDelta({100, 50});
    r.setAnchoredPosition({20, -30});
    // The canvas is centred on its origin, so its top-left corner is at (-540, 960). The item's
    // pivot is its own top-left corner, which lands 20 to the right of that and 30 below.
    expectNear(r.localPosition(), {-540 + 20, 960 - 30, 0});
    // The anchored position is what is kept when the parent's rectangle changes.
    cr.setSizeDelta({1080, 2400});
    expectNear(r.localPosition(), {-540 + 20, 1200 - 30, 0});
    EXPECT_EQ(r.anchoredPosition(), (Vec2{20, -30}));

    // Stretched anchors size the rectangle from the parent's.
    GameObject* fill = e.createObject("Fill", &cr);
    auto& f = fill->rectTransform();
    f.setAnchors({0, 0}, {1, 1});
    f.setSizeDelta({-40, -40});
    f.setAnchoredPosition({0, 0});
    // With the anchors on opposite corners the size delta is added to the parent's size: 1080 - 40
    // by 2400 - 40. Centred, the left edge is at -1040 / 2 = -520.
    EXPECT_EQ(f.rect().size(), (Vec2{1040, 2360}));
    Rect wr = f.worldRect();
    EXPECT_NEAR(wr.x, -520, 1e-3);
    EXPECT_NEAR(wr.width, 1040, 1e-3);
}

// World values are cached; each case reads the grandchild's world values first (so the
// cache is filled), changes something above or around it, and reads again.
TEST(Transform, CachedWorldValuesFollowChangesAnywhereUpTheChain) {
    struct Tree {
        // The engine comes first because the initializers below create their objects in it, each
        // parent before its child.
        Engine e;
        GameObject* gp = e.createObject("GP");
        GameObject* p = e.createObject("P", &gp->transform());
        GameObject* c = e.createObject("C", &p->transform());
        GameObject* other = e.createObject("Other");
        Tree() {
            gp->transform().setPosition({10, 0, 0});
            p->transform().setLocalPosition({1, 0, 0});
            c->transform().setLocalPosition({0, 1, 0});
            other->transform().setPosition({5, 5, 0});
            other->transform().setLocalScale({3, 3, 1});
        }
    };
    struct Case {
        const char* what;
        // A captureless lambda converts to this plain function pointer, so a change reaches the
        // objects through the tree it is given.
        void (*change)(Tree&);
        Vec3 position, scale;
        float angle;
    } cases[] = {
        {"nothing", [](Tree&) {}, {11, 1, 0}, {1, 1, 1}, 0},
        {"grandparent moved",
         [](Tree& t) {
             t.gp->transform().setPosition({20, 0, 0});
         },
         {21, 1, 0},
         {1, 1, 1},
         0},
        {"grandparent turned",
         [](Tree& t) {
             // Seen from the grandparent, C is at (1, 1, 0). A quarter turn makes that (-1, 1, 0),
             // and adding (10, 0, 0) gives (9, 1, 0).
             t.gp->transform().setLocalEulerAngles({0, 0, 90});
         },
         {9, 1, 0},
         {1, 1, 1},
         90},
        {"parent scaled",
         [](Tree& t) {
             // The scale acts on what lies below the parent, so C's offset of 1 in y becomes 2
             // while the parent stays at x = 11.
             t.p->transform().setLocalScale({2, 2, 1});
         },
         {11, 2, 0},
         {2, 2, 1},
         0},
        {"parent's world position set",
         [](Tree& t) {
             t.p->transform().setPosition({0, 0, 0});
         },
         {0, 1, 0},
         {1, 1, 1},
         0},
        {"moved under the grandparent, local kept",
         [](Tree& t) { t.c->transform().setParent(&t.gp->transform(), false); },
         {10, 1, 0},
         {1, 1, 1},
         0},
        {"parent made a root, local kept",
         [](Tree& t) { t.p->transform().setParent(nullptr, false); },
         {1, 1, 0},
         {1, 1, 1},
         0},
        {"parent moved under a scaled object, local kept",
         [](Tree& t) { t.p->transform().setParent(&t.other->transform(), false); },
         {8, 8, 0},
         {3, 3, 1},
         0},
        {"parent moved under a scaled object, world kept",
         [](Tree& t) { t.p->transform().setParent(&t.other->transform(), true); },
         {11, 1, 0},
         {1, 1, 1},
         0},
    };
    for (const Case& k : cases) {
        // A new tree for each case keeps one change from leaking into the next.
        Tree t;
        Transform& c = t.c->transform();
        (void)c.position(); // fill the cache
        (void)c.eulerAngles();
        k.change(t);
        expectNear(c.position(), k.position);
        expectNear(c.lossyScale(), k.scale);
        // The difference is wrapped, so an angle read as just under 360 still matches an expected
        // 0.
        EXPECT_NEAR(mathf::wrapAngle(c.eulerAngles().z - k.angle), 0.f, 1e-3f) << k.what;
        // And through the parent, which may have been read on the way.
        expectNear(c.parent()->transformPoint(c.localPosition()), k.position);
        // The failures inside expectNear do not say which case they belong to; this adds its name
        // and ends the test.
        if (HasFailure()) FAIL() << k.what;
    }
}

TEST(RectTransform, CachedRectanglesFollowParentSizeAnchorsAndPivot) {
    struct Tree {
        Engine e;
        GameObject* root = e.createObject("Root");
        GameObject* panel = e.createObject("Panel", &root->transform());
        GameObject* fill = e.createObject("Fill", &panel->transform());
        GameObject* corner = e.createObject("Corner", &fill->transform());
        Tree() {
            root->rectTransform().setSizeDelta({1000, 1000});
            RectTransform& p = panel->rectTransform();
            p.setAnchors({0, 0}, {1, 1}); // the root's size minus 200
            p.setSizeDelta({-200, -200});
            RectTransform& f = fill->rectTransform();
            f.setAnchors({0, 0}, {1, 1}); // the panel's size
            f.setSizeDelta({0, 0});
            RectTransform& c = corner->rectTransform();
            c.setAnchors({1, 1}, {1, 1}); // the fill's upper-right corner
            c.setSizeDelta({10, 10});
        }
    };
    struct Case {
        const char* what;
        void (*change)(Tree&);
        Vec2 fillSize;
        Vec3 cornerWorld;
    } cases[] = {
        {"nothing", [](Tree&) {}, {800, 800}, {400, 400, 0}},
        {"root resized",
         [](Tree& t) {
             // The width passes down two stretched levels: 600 - 200 = 400 for the panel and the
             // same for the fill, whose right edge is then at 200.
             t.root->rectTransform().setSizeDelta({600, 1000});
         },
         {400, 800},
         {200, 400, 0}},
        {"panel anchors changed",
         [](Tree& t) {
             // With both anchors on one point nothing is taken from the root, and the size is the
             // bare delta of -200. The negative size carries on to the fill, and its upper-right
             // corner ends up at -100.
             t.panel->rectTransform().setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
         },
         {-200, -200},
         {-100, -100, 0}},
        {"panel pivot moved",
         [](Tree& t) {
             // For stretched anchors the pivot also picks the point of the anchor area that the
             // panel is placed from. That is now the root's lower-left corner at -500, so a panel
             // of 800 reaches from -500 to 300.
             t.panel->rectTransform().setPivot({0, 0});
         },
         {800, 800},
         {300, 300, 0}},
        {"panel moved",
         [](Tree& t) {
             t.panel->rectTransform().setAnchoredPosition({50, 0});
         },
         {800, 800},
         {450, 400, 0}},
        {"fill moved under the root, local kept",
         [](Tree& t) { t.fill->transform().setParent(&t.root->transform(), false); },
         {1000, 1000},
         {500, 500, 0}},
    };
    for (const Case& k : cases) {
        Tree t;
        (void)t.corner->transform().position(); // fill the caches
        (void)t.fill->transform().rect();
        k.change(t);
        EXPECT_EQ(t.fill->transform().rect().size(), k.fillSize) << k.what;
        expectNear(t.corner->transform().position(), k.cornerWorld);
        if (HasFailure()) FAIL() << k.what;
    }
}
