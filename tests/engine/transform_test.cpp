#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace engine;

namespace {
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
    c->transform().setLocalPosition({1, 0, 0});
    expectNear(c->transform().position(), {10, 2, 0});
    c->transform().setPosition({10, -4, 0});
    expectNear(c->transform().localPosition(), {-2, 0, 0});
    EXPECT_NEAR(c->transform().eulerAngles().z, 90.f, 1e-3f);
    expectNear(c->transform().lossyScale(), {2, 2, 1});

    // Reparenting keeps the world position unless told otherwise.
    GameObject* q = e.createObject("Q");
    c->transform().setParent(&q->transform());
    expectNear(c->transform().position(), {10, -4, 0});
    c->transform().setParent(&p->transform(), false);
    expectNear(c->transform().localPosition(), {10, -4, 0});
    EXPECT_THROW(p->transform().setParent(&c->transform()), std::logic_error);
}

TEST(Transform, EulerRoundTrip) {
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
    b->transform().setAsFirstSibling();
    EXPECT_EQ(b->transform().siblingIndex(), 0);
    EXPECT_EQ(a->transform().siblingIndex(), 1);
    a->transform().setSiblingIndex(0);
    EXPECT_EQ(&t.child(0).gameObject(), a);
    a->transform().setAsLastSibling();
    EXPECT_EQ(&t.child(1).gameObject(), a);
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
    EXPECT_EQ(f.rect().size(), (Vec2{1040, 2360}));
    Rect wr = f.worldRect();
    EXPECT_NEAR(wr.x, -520, 1e-3);
    EXPECT_NEAR(wr.width, 1040, 1e-3);
}
