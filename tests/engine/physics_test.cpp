// Colliders, trigger contacts and queries of the PhysicsWorld.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f; // one frame of this length runs exactly one physics step

// Names of the colliders each contact was reported with, on one component.
class ContactLog : public Component {
public:
    std::vector<std::string> others;
    // The name is copied into the list, so it can still be compared after the other object has
    // been destroyed.
    void onContactBegan(Collider& other) override { others.push_back(other.gameObject().name()); }
};

// Counts physics steps apart from frames, which shows whether a frame ran a step at all.
class PhysicsStepCounter : public Component {
public:
    int steps = 0;
    void physicsStep() override { ++steps; }
};

// Carries no data; it is looked up by its type alone, through findInParents.
class EnemyTag : public Component {};

// The engine names only "Default"; a game names its own layers, as these tests do.
constexpr int kEnemy = 8;
// The comma expression turns the call into an initializer, so the name is defined before main runs
// the first test. Both the fixture and the tests that use no fixture rely on it.
const bool g_enemyLayerNamed = (PhysicsLayers::define(kEnemy, "Enemy"), true);

// Gives each test a fresh engine with its own physics world, plus helpers that build named objects
// with one collider. Objects land on the Enemy layer unless told otherwise, so a test that needs a
// collider left out of an enemy mask passes the default layer explicitly.
class PhysicsTest : public ::testing::Test {
protected:
    Engine e;
    // Must stay below the engine: members are initialized in the order they are declared, and this
    // initializer already calls into it.
    PhysicsWorld* world = e.addModule(std::make_shared<PhysicsWorld>());

    GameObject* object(const std::string& name, Vec2 pos, int layer = kEnemy, Transform* parent = nullptr) {
        GameObject* o = e.createObject(name, parent);
        o->setLayer(layer);
        // The position is local, so with a parent it is relative to that parent; without one it is
        // the place in the world.
        o->transform().setLocalPosition(pos);
        return o;
    }
    BoxCollider* box(const std::string& name, Vec2 pos, Vec2 size = {1, 1}, bool trigger = false,
                     int layer = kEnemy) {
        auto* c = object(name, pos, layer)->addComponent<BoxCollider>(size);
        c->setIsTrigger(trigger);
        return c;
    }
    CircleCollider* circle(const std::string& name, Vec2 pos, float radius = 0.5f, bool trigger = false,
                           int layer = kEnemy) {
        auto* c = object(name, pos, layer)->addComponent<CircleCollider>(radius);
        c->setIsTrigger(trigger);
        return c;
    }
    // Runs n frames of one step each, so the count passed is also the number of physics steps
    // while the time scale is 1.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            e.frame(kStep);
    }
    static std::vector<std::string> names(const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (auto* c : found)
            out.push_back(c->gameObject().name());
        // Sorted because the overlap tests do not depend on the order of the results. Duplicates
        // are kept, so a collider reported twice would make a comparison fail.
        std::sort(out.begin(), out.end());
        return out;
    }
};

using Names = std::vector<std::string>;

} // namespace

// --- layers

TEST(PhysicsLayers, MasksFromNames) {
    EXPECT_EQ(PhysicsLayers::indexOf("Default"), 0);
    EXPECT_EQ(PhysicsLayers::indexOf("Enemy"), kEnemy);
    // An unknown name gives -1 here, whereas building a mask from one throws, as checked below.
    EXPECT_EQ(PhysicsLayers::indexOf("Nowhere"), -1);

    LayerMask enemy = LayerMask::fromNames({"Enemy"});
    EXPECT_TRUE(enemy.contains(kEnemy));
    EXPECT_FALSE(enemy.contains(PhysicsLayers::kDefault));
    EXPECT_TRUE(LayerMask::fromNames({"Default", "Enemy"}).contains(0));
    EXPECT_TRUE(LayerMask::everything().contains(31));
    // Layer indexes run from 0 to 31. Anything outside is simply not contained, even in the mask
    // of everything, so 32 must not wrap round to layer 0.
    EXPECT_FALSE(LayerMask::everything().contains(32));
    EXPECT_FALSE(LayerMask::everything().contains(-1));

    // A misspelt name must not quietly make a mask that matches nothing.
    EXPECT_THROW(LayerMask::fromNames({"Enemies"}), std::invalid_argument);
}

TEST(PhysicsLayers, MoreNamesCanBeDefined) {
    // Uses an index no other test here claims, because layer names belong to the process and not
    // to an engine.
    PhysicsLayers::define(12, "Projectile");
    PhysicsLayers::define(12, "Projectile"); // again, same name: fine
    EXPECT_EQ(PhysicsLayers::nameOf(12), "Projectile");
    EXPECT_TRUE(LayerMask::fromNames({"Projectile"}).contains(12));

    // The mapping is one to one: a name keeps its index and an index keeps its name. A clash, an
    // index past 31 or an empty name is refused with an exception.
    EXPECT_THROW(PhysicsLayers::define(13, "Enemy"), std::invalid_argument);    // name taken
    EXPECT_THROW(PhysicsLayers::define(kEnemy, "Boss"), std::invalid_argument); // index taken
    EXPECT_THROW(PhysicsLayers::define(32, "Far"), std::invalid_argument);
    EXPECT_THROW(PhysicsLayers::define(14, ""), std::invalid_argument);
}

// --- trigger contacts

TEST_F(PhysicsTest, MovingTriggerReportsEachOverlapOnce) {
    // A trigger circle (radius 0.5) moved by its transform every frame across a solid unit
    // box at the origin: they overlap while |x| <= 1.
    CircleCollider* trigger = circle("Spark", {-3, 0}, 0.5f, true, PhysicsLayers::kDefault);
    BoxCollider* target = box("Target", {0, 0});
    auto* sparkLog = trigger->gameObject().addComponent<ContactLog>();
    auto* targetLog = target->gameObject().addComponent<ContactLog>();
    auto* quiet = target->gameObject().addComponent<ContactLog>();
    // Sits on the same object as an enabled log, so an empty list at the end can only come from
    // being disabled.
    quiet->setEnabled(false);

    struct Frame {
        float x;
        int contacts; // total so far
    };
    // The total rises only on a step that finds an overlap where the step before found none. At
    // -0.9 the distance is within 0.5 + 0.5, so it becomes 1 and stays there while the circle
    // crosses. The jump to -5 ends that overlap although the next frame is back at 0, which makes
    // the third contact.
    const Frame path[] = {
        {-2.0f, 0}, {-1.2f, 0}, {-0.9f, 1}, {-0.4f, 1}, {0.0f, 1}, {0.6f, 1}, // in and across
        {1.5f, 1},  {3.0f, 1},                                                // out
        {0.95f, 2}, {0.5f, 2},                                                // back in
        {-5.0f, 2}, {0.0f, 3},                                                // out and in in one jump
        {0.1f, 3},
    };
    for (const Frame& f : path) {
        trigger->transform().setPosition({f.x, 0});
        frames();
        SCOPED_TRACE("x = " + std::to_string(f.x));
        EXPECT_EQ(int(sparkLog->others.size()), f.contacts);
        // Both sides are told of the same contact in the same frame, so the two totals stay equal.
        EXPECT_EQ(int(targetLog->others.size()), f.contacts);
    }
    EXPECT_EQ(sparkLog->others, Names(3, "Target"));
    EXPECT_EQ(targetLog->others, Names(3, "Spark"));
    EXPECT_TRUE(quiet->others.empty());
}

TEST(PhysicsContacts, NeedATrigger) {
    struct Case {
        bool firstTrigger, secondTrigger;
        int contacts;
    };
    // One trigger in the pair is enough, whichever side it is on. Two triggers still make one
    // contact per handler, and two solid boxes make none.
    const Case cases[] = {{true, false, 1}, {false, true, 1}, {true, true, 1}, {false, false, 0}};
    for (const Case& c : cases) {
        Engine local;
        local.addModule(std::make_shared<PhysicsWorld>());
        auto* a = local.createObject("A");
        a->addComponent<BoxCollider>(Vec2{1, 1})->setIsTrigger(c.firstTrigger);
        auto* b = local.createObject("B");
        b->transform().setPosition({0.5f, 0.5f});
        b->addComponent<CircleCollider>(0.5f)->setIsTrigger(c.secondTrigger);
        // The log is on B in every case, so the first row shows that a solid collider hears of a
        // trigger as well.
        auto* log = b->addComponent<ContactLog>();
        // Several steps with nothing moving: a lasting overlap must be reported once, not once per
        // step.
        for (int i = 0; i < 5; ++i)
            local.frame(kStep);
        EXPECT_EQ(int(log->others.size()), c.contacts) << c.firstTrigger << c.secondTrigger;
    }
}

TEST_F(PhysicsTest, ChangingAShapeWhileOverlappingIsNoNewContact) {
    BoxCollider* trigger = box("Aura", {0, 0}, {1, 1}, true);
    circle("Target", {0.8f, 0});
    auto* log = trigger->gameObject().addComponent<ContactLog>();
    for (int i = 0; i < 10; ++i) {
        // The circle reaches from 0.3 to 1.3 and the box starts with its right edge at 0.5, so
        // they overlap from the first frame. The box then grows to 1.9 wide and its scale to 1.45
        // high. Applying a new shape must not forget the running overlap, or the log would gain an
        // entry on every change.
        trigger->setSize({1.f + 0.1f * float(i), 1.f});
        trigger->transform().setLocalScale({1.f, 1.f + 0.05f * float(i), 1.f});
        frames();
    }
    EXPECT_EQ(log->others.size(), 1u);
}

TEST_F(PhysicsTest, NoPhysicsStepAtTimeScaleZeroMeansNoContacts) {
    BoxCollider* trigger = box("Aura", {5, 0}, {1, 1}, true);
    box("Target", {0, 0});
    auto* log = trigger->gameObject().addComponent<ContactLog>();
    auto* counter = trigger->gameObject().addComponent<PhysicsStepCounter>();
    // Two steps with the boxes well apart, which sets the step count that the pause must not
    // change.
    frames(2);

    e.setTimeScale(0);
    // Moved onto the target during the pause. The overlap exists from here on, but it is found
    // only by a physics step, so it is reported in the first frame after time runs again.
    trigger->transform().setPosition({0.2f, 0});
    frames(10);
    EXPECT_EQ(counter->steps, 2);
    EXPECT_TRUE(log->others.empty());

    e.setTimeScale(1);
    frames();
    EXPECT_EQ(log->others, Names{"Target"});
}

TEST_F(PhysicsTest, ColliderOnInactiveObjectTakesNoPart) {
    // On the default layer and a trigger, so the enemy-only queries below see Wolf alone and never
    // this box.
    BoxCollider* trigger = box("Aura", {0, 0}, {2, 2}, true, PhysicsLayers::kDefault);
    auto* log = trigger->gameObject().addComponent<ContactLog>();
    GameObject* parent = object("Pack", {0, 0});
    GameObject* child = object("Wolf", {0.5f, 0}, kEnemy, &parent->transform());
    child->addComponent<CircleCollider>(0.5f);
    // Brings the world up to date without running a frame, so the bodies can be counted before a
    // contact has been reported.
    world->syncTransforms();
    const std::size_t bodies = world->bodyCount();

    // Only the parent is switched off. Wolf's own flag is untouched, yet its collider must leave
    // queries, contacts and the body count.
    parent->setActive(false);
    EXPECT_TRUE(world->overlapCircle({0.5f, 0}, 0.1f, LayerMask::of(kEnemy)).empty());
    frames(3);
    EXPECT_TRUE(log->others.empty());
    EXPECT_LT(world->bodyCount(), bodies);

    parent->setActive(true);
    frames(3);
    EXPECT_EQ(log->others, Names{"Wolf"});
    EXPECT_EQ(names(world->overlapCircle({0.5f, 0}, 0.1f, LayerMask::of(kEnemy))), Names{"Wolf"});

    // A disabled collider component is out as well; enabled again it is a new overlap.
    child->getComponent<CircleCollider>()->setEnabled(false);
    // This frame is needed: it runs a step with the collider out, which ends the overlap. The next
    // enabling can then count as a new one and log Wolf a second time.
    frames();
    EXPECT_TRUE(world->overlapCircle({0.5f, 0}, 0.1f).size() == 1); // only the trigger
    child->getComponent<CircleCollider>()->setEnabled(true);
    frames();
    EXPECT_EQ(log->others, (Names{"Wolf", "Wolf"}));
}

// What a contact handler on the trigger does to the objects it touches.
class ContactTally : public Component {
public:
    explicit ContactTally(int& count) : count_(count) {}
    void onContactBegan(Collider&) override { ++count_; }

private:
    // A reference to a counter owned by the test, so the total can be read after this component
    // has gone with its object.
    int& count_;
};

// Performs one fixed action on each contact, so the table below can destroy or deactivate objects
// while the world is still handing out contacts.
class ContactAction : public Component {
public:
    enum Kind { DestroyOtherNow, DestroyOtherAtFrameEnd, DeactivateOther, DestroySelfNow };
    ContactAction(Kind k, int& calls) : kind_(k), calls_(calls) {}
    void onContactBegan(Collider& other) override {
        // Counted before acting, because the action may destroy this very component and its
        // members must not be touched afterwards.
        ++calls_;
        switch (kind_) {
        case DestroyOtherNow:
            other.gameObject().destroyNow();
            break;
        case DestroyOtherAtFrameEnd:
            other.gameObject().destroy();
            break;
        case DeactivateOther:
            other.gameObject().setActive(false);
            break;
        case DestroySelfNow:
            gameObject().destroyNow();
            break;
        }
    }

private:
    Kind kind_;
    int& calls_;
};

// Handlers may remove either object in the middle of contact delivery. The world must then skip
// whatever is gone and still deliver the contacts that remain, without repeating any in later
// frames.
TEST(PhysicsContacts, HandlerMayDestroyOrDeactivateEitherObject) {
    struct Case {
        ContactAction::Kind action;
        int actionCalls;        // on the trigger, which overlaps two targets
        int targetCalls;        // contacts the targets' own handlers saw
        std::size_t bodiesLeft; // after the frame
    };
    // Immediate removal or deactivation silences the target, since the spark's handlers run first,
    // and leaves only the spark's body. Deferred destruction lets both targets hear their contact
    // before they go. When the spark destroys itself on the first contact, the second is never
    // delivered and the two targets remain.
    const Case cases[] = {
        {ContactAction::DestroyOtherNow, 2, 0, 1},
        {ContactAction::DestroyOtherAtFrameEnd, 2, 2, 1},
        {ContactAction::DeactivateOther, 2, 0, 1},
        {ContactAction::DestroySelfNow, 1, 0, 2},
    };
    for (const Case& c : cases) {
        Engine local;
        auto* w = local.addModule(std::make_shared<PhysicsWorld>());
        GameObject* spark = local.createObject("Spark");
        // Radius 1 at the origin covers both targets at -0.5 and 0.5, so two contacts are due in
        // the very first step.
        spark->addComponent<CircleCollider>(1.f)->setIsTrigger(true);
        int actionCalls = 0;
        spark->addComponent<ContactAction>(c.action, actionCalls);
        int afterCalls = 0;
        spark->addComponent<ContactTally>(afterCalls); // runs after the action, same object
        int targetCalls = 0;
        for (float x : {-0.5f, 0.5f}) {
            GameObject* t = local.createObject("Target");
            t->transform().setPosition({x, 0});
            t->addComponent<BoxCollider>(Vec2{0.5f, 0.5f});
            t->addComponent<ContactTally>(targetCalls);
        }
        local.frame(kStep);
        SCOPED_TRACE(int(c.action));
        EXPECT_EQ(actionCalls, c.actionCalls);
        EXPECT_EQ(targetCalls, c.targetCalls);
        // The handler after the action on the same object hears only of colliders still there.
        const bool otherStays = c.action == ContactAction::DestroyOtherAtFrameEnd;
        // Zero has two causes here: the other collider was already gone or inactive, or the tally
        // was destroyed together with its own object.
        EXPECT_EQ(afterCalls, otherStays ? 2 : 0);
        EXPECT_EQ(w->bodyCount(), c.bodiesLeft);
        // Further steps would expose a contact that was kept for later or reported again.
        local.frame(kStep);
        local.frame(kStep);
        EXPECT_EQ(actionCalls, c.actionCalls); // nothing new, nothing repeated
        EXPECT_EQ(w->colliderCount(), c.bodiesLeft);
    }
}

TEST_F(PhysicsTest, TargetHandlersRunWhenTheTriggerIsLeftAlone) {
    // The counterpart of the table above: with nothing destroyed, both sides hear of it.
    CircleCollider* spark = circle("Spark", {0, 0}, 1.f, true);
    auto* target = box("Target", {0.5f, 0})->gameObject().addComponent<ContactLog>();
    auto* own = spark->gameObject().addComponent<ContactLog>();
    // One frame is enough for both sides to be told.
    frames();
    EXPECT_EQ(target->others, Names{"Spark"});
    EXPECT_EQ(own->others, Names{"Target"});
}

// --- queries

TEST_F(PhysicsTest, OverlapQueriesAreExactAndFilterByLayer) {
    // Around a query box centred at the origin, 4 wide and 2 high.
    box("Inside", {1, 0});
    box("JustRight", {2.505f, 0});            // left edge 0.005 beyond the box
    // Its bounds reach left to 1.9 and down to 0.9 and so cut into the query box, but the corner
    // is sqrt(0.3² + 0.3²) = 0.424 away against a radius of 0.4. A test on bounds alone would
    // wrongly return it.
    circle("NearCorner", {2.3f, 1.3f}, 0.4f); // 0.024 from the corner, bounds overlap
    box("Touching", {-2.5f, 0});              // edges meet exactly
    box("Ground", {0, -0.5f}, {1, 1}, false, PhysicsLayers::kDefault);
    box("Ward", {-1, 0.5f}, {0.5f, 0.5f}, true); // a trigger
    // This one and the next lie in the middle of the query box, yet appear in no expected list: an
    // inactive object and a disabled collider are both left out.
    object("Sleeping", {0, 0})->addComponent<BoxCollider>(Vec2{1, 1})->gameObject().setActive(false);
    object("Off", {0, 0})->addComponent<CircleCollider>(1.f)->setEnabled(false);
    // Shapes that follow their transforms.
    object("Turned", {10, 0})->addComponent<BoxCollider>(Vec2{1, 1})->transform().setEulerAngles({0, 0, 45});
    object("Grown", {20, 0})->addComponent<CircleCollider>(0.5f)->transform().setLocalScale({2, 2, 1});
    GameObject* big = object("Big", {30, 0});
    big->transform().setLocalScale({2, 2, 1});
    // The parent's scale applies to the offset as well as the size: 30 + 2 * 1 puts the centre at
    // 32, and the box covers x from 31 to 33.
    object("Offset", {0, 0}, kEnemy, &big->transform())
        ->addComponent<BoxCollider>(Vec2{1, 1}, Vec2{1, 0}); // centre at 32, 2 wide

    const LayerMask enemy = LayerMask::fromNames({"Enemy"});
    struct Case {
        const char* what;
        bool isBox;
        Vec2 center;
        Vec2 size; // x is the radius for circles
        LayerMask mask;
        Names expected;
    };
    // The near misses matter most. A box 4.02 wide reaches 2.01 and so takes in JustRight at
    // 2.005, while a circle at 3.5 with radius 0.49 stops at 3.01, just right of its far edge at
    // 3.005. The turned box has corners 0.707 from its centre, so a probe at 10.65 hits, but one
    // at (10.5, 0.45) lies outside the slanted edge though inside the bounds. The probe at 30.6
    // would hit if the offset were left unscaled.
    const Case cases[] = {
        {"enemies in the box", true, {0, 0}, {4, 2}, enemy, {"Inside", "Touching", "Ward"}},
        {"every layer",
         true,
         {0, 0},
         {4, 2},
         LayerMask::everything(),
         {"Ground", "Inside", "Touching", "Ward"}},
        {"default layer only", true, {0, 0}, {4, 2}, LayerMask::of(0), {"Ground"}},
        {"no layer", true, {0, 0}, {4, 2}, LayerMask::nothing(), {}},
        {"slightly wider box", true, {0, 0}, {4.02f, 2}, enemy, {"Inside", "JustRight", "Touching", "Ward"}},
        {"circle", false, {1, 0}, {0.6f, 0}, enemy, {"Inside"}},
        {"circle short of a box", false, {3.5f, 0}, {0.49f, 0}, enemy, {}},
        {"circle meets circle", false, {2.9f, 1.3f}, {0.21f, 0}, enemy, {"NearCorner"}},
        {"rotated box corner", true, {10.65f, 0}, {0.05f, 0.05f}, enemy, {"Turned"}},
        {"rotated box edge", true, {10.5f, 0.45f}, {0.05f, 0.05f}, enemy, {}},
        {"scaled circle", false, {20.95f, 0}, {0.02f, 0}, enemy, {"Grown"}},
        {"scaled parent and offset", true, {32.9f, 0}, {0.1f, 0.1f}, enemy, {"Offset"}},
        {"scaled offset, old place", true, {30.6f, 0}, {0.1f, 0.1f}, enemy, {}},
    };
    for (const Case& c : cases) {
        auto found = c.isBox ? world->overlapBox(c.center, c.size, c.mask)
                             : world->overlapCircle(c.center, c.size.x, c.mask);
        EXPECT_EQ(names(found), c.expected) << c.what;
    }
}

TEST_F(PhysicsTest, QueriesSeeObjectsWhereTheyAreNow) {
    BoxCollider* b = box("Mover", {0, 0});
    EXPECT_EQ(names(world->overlapBox({0, 0}, {0.1f, 0.1f})), Names{"Mover"});
    b->transform().setPosition({5, 0}); // no physics step in between
    EXPECT_TRUE(world->overlapBox({0, 0}, {0.1f, 0.1f}).empty());
    EXPECT_EQ(names(world->overlapBox({5, 0}, {0.1f, 0.1f})), Names{"Mover"});

    // A layer change counts for the next query too: the box is still in place, but the enemy mask
    // no longer matches it.
    b->gameObject().setLayer(PhysicsLayers::kDefault);
    EXPECT_TRUE(world->overlapBox({5, 0}, {0.1f, 0.1f}, LayerMask::of(kEnemy)).empty());
    b->setSize({0.01f, 0.01f});
    // The probe starts at 5.15. The box reached to 5.5 before the resize and reaches only to 5.005
    // now, so a hit here would mean the old shape was still in use.
    EXPECT_TRUE(world->overlapBox({5.2f, 0}, {0.1f, 0.1f}).empty());
}

// Queries only re-read colliders that moved since the last one: every way of moving a
// collider must still be seen by the very next query, with no frame in between.
TEST_F(PhysicsTest, EveryKindOfMoveIsSeenByTheNextQuery) {
    struct Case {
        const char* what;
        // A plain function pointer, which a lambda converts to only if it captures nothing. Each
        // move therefore works solely on the objects passed in.
        void (*move)(GameObject& top, GameObject& mid, Collider& c, GameObject& elsewhere);
        Vec2 now; // where the collider's centre is afterwards (it starts at 1, 0)
    };
    const Case cases[] = {
        {"own position",
         [](GameObject&, GameObject&, Collider& c, GameObject&) {
             c.transform().setPosition({4, 0});
         },
         {4, 0}},
        {"grandparent position",
         [](GameObject& top, GameObject&, Collider&, GameObject&) {
             // Two levels above the collider: the change must travel through Mid, whose own
             // transform was not touched.
             top.transform().setLocalPosition({0, 3});
         },
         {1, 3}},
        {"parent scale",
         [](GameObject&, GameObject& mid, Collider&, GameObject&) {
             // Scaling the parent moves the child as well, because its local position of 1 becomes
             // 3 in the world.
             mid.transform().setLocalScale({3, 3, 1});
         },
         {3, 0}},
        {"parent rotation",
         [](GameObject&, GameObject& mid, Collider&, GameObject&) {
             // A quarter turn about the parent at the origin carries the collider from (1, 0) to
             // (0, 1).
             mid.transform().setLocalEulerAngles({0, 0, 90});
         },
         {0, 1}},
        {"new parent",
         [](GameObject&, GameObject&, Collider& c, GameObject& elsewhere) {
             // With false the local position is kept rather than the place in the world, so the
             // leaf ends at -10 + 1 = -9.
             c.transform().setParent(&elsewhere.transform(), false);
         },
         {-9, 0}},
        {"offset",
         [](GameObject&, GameObject&, Collider& c, GameObject&) {
             // Changes the collider and not a transform, so watching transforms alone would miss
             // it.
             c.setOffset({0, -2});
         },
         {1, -2}},
        {"rect parent anchored position",
         [](GameObject&, GameObject& mid, Collider&, GameObject&) {
             // Moves the parent through its anchored position instead of its local one; the leaf
             // must still follow, to (1 + 2, 2).
             mid.transform().makeRect();
             mid.transform().setAnchoredPosition({2, 2});
         },
         {3, 2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameObject* top = object("Top", {0, 0});
        GameObject* mid = object("Mid", {0, 0}, kEnemy, &top->transform());
        GameObject* elsewhere = object("Elsewhere", {-10, 0});
        GameObject* leaf = object("Leaf", {1, 0}, kEnemy, &mid->transform());
        auto* c = leaf->addComponent<CircleCollider>(0.25f);
        const Vec2 tiny{0.05f, 0.05f};
        // More than a check of the setup: this query makes the world read the collider at its old
        // place. Without it the query after the move would be the first read and could not show
        // that a stale position was refreshed.
        ASSERT_EQ(names(world->overlapBox({1, 0}, tiny)), Names{"Leaf"});
        k.move(*top, *mid, *c, *elsewhere);
        EXPECT_TRUE(world->overlapBox({1, 0}, tiny).empty());
        EXPECT_EQ(names(world->overlapBox(k.now, tiny)), Names{"Leaf"});
        // Starts 5 below the new centre and points up for 10, so it passes right through the
        // collider.
        auto hits = world->rayAll(k.now + Vec2{0, -5}, {0, 1}, 10);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].collider, c);
        // Each case reuses the same names and places, so leftovers would turn up in the next one.
        // Both roots go, since the leaf hangs under Elsewhere after the reparenting case.
        top->destroyNow();
        elsewhere->destroyNow();
    }
}

TEST_F(PhysicsTest, RayAllHitsInDistanceOrder) {
    // Created out of order along x, so a result sorted by distance cannot come from the order of
    // creation.
    for (float x : {5.f, -2.f, 8.f, 25.f}) // 25 lies beyond the ray's end
        box("Enemy" + std::to_string(int(x)), {x, 0});
    box("Ground", {0, 0}, {1, 1}, false, PhysicsLayers::kDefault);
    // The ray runs 0.4 below the centre, where half the chord is sqrt(0.5² - 0.4²) = 0.3. It
    // enters at x = 11.7, which is 21.7 from an origin at -10. Being a trigger does not hide it
    // from rays.
    circle("Ward", {12, 0.4f}, 0.5f, true);
    box("Above", {3, 2});

    const LayerMask enemy = LayerMask::of(kEnemy);
    struct Case {
        const char* what;
        Vec2 origin, direction;
        float length;
        LayerMask mask;
        std::vector<std::pair<std::string, float>> expected; // name, distance
    };
    // Length is in world units whatever the length of the direction: (3, 0) with length 10 ends at
    // x = 0 and so never reaches Enemy5. A ray that starts inside a collider reports it at
    // distance 0. A zero direction gives no hits instead of an error.
    const Case cases[] = {
        {"enemies along x",
         {-10, 0},
         {1, 0},
         30,
         enemy,
         {{"Enemy-2", 7.5f}, {"Enemy5", 14.5f}, {"Enemy8", 17.5f}, {"Ward", 22.0f - 0.3f}}},
        {"every layer, direction not normalised",
         {-10, 0},
         {3, 0},
         10,
         LayerMask::everything(),
         {{"Enemy-2", 7.5f}, {"Ground", 9.5f}}},
        {"backwards", {9, 0}, {-1, 0}, 8, enemy, {{"Enemy8", 0.5f}, {"Enemy5", 3.5f}}},
        {"starting inside", {5.2f, 0}, {1, 0}, 3, enemy, {{"Enemy5", 0.f}, {"Enemy8", 2.3f}}},
        {"short", {-10, 0}, {1, 0}, 7, enemy, {}},
        {"upwards", {3, -5}, {0, 1}, 10, enemy, {{"Above", 6.5f}}},
        {"no direction", {0, 0}, {0, 0}, 10, enemy, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto hits = world->rayAll(c.origin, c.direction, c.length, c.mask);
        // Must stop the test on a mismatch, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(hits.size(), c.expected.size());
        for (std::size_t i = 0; i < hits.size(); ++i) {
            EXPECT_EQ(hits[i].collider->gameObject().name(), c.expected[i].first);
            EXPECT_NEAR(hits[i].distance, c.expected[i].second, 1e-3f);
            // The direction is normalized first because distance is in world units; using (3, 0)
            // as it stands would put the point three times too far.
            Vec2 along = c.origin + c.direction.normalized() * hits[i].distance;
            EXPECT_NEAR(hits[i].point.x, along.x, 1e-3f);
            EXPECT_NEAR(hits[i].point.y, along.y, 1e-3f);
        }
    }
}

TEST_F(PhysicsTest, ComponentFoundTwoLevelsAboveItsCollider) {
    GameObject* enemy = object("Goblin", {4, 0});
    auto* tag = enemy->addComponent<EnemyTag>();
    GameObject* body = object("Body", {0, 0}, kEnemy, &enemy->transform());
    GameObject* hitbox = object("Hitbox", {0, 0}, kEnemy, &body->transform());
    // Neither Body nor Goblin is moved by this, so the collider's centre lies at (4, 1).
    hitbox->transform().setLocalPosition({0, 1});
    hitbox->addComponent<CircleCollider>(0.5f);

    auto found = physics::overlapCircle(enemy->engine(), {4, 1}, 0.2f, LayerMask::fromNames({"Enemy"}));
    ASSERT_EQ(found.size(), 1u);
    // The hit collider sits on Hitbox, and the search climbs past Body, which has no tag, up to
    // Goblin.
    EXPECT_EQ(found[0]->findInParents<EnemyTag>(), tag);

    // The same from a contact.
    class FindsEnemies : public Component {
    public:
        std::vector<EnemyTag*> seen;
        void onContactBegan(Collider& other) override { seen.push_back(other.findInParents<EnemyTag>()); }
    };
    // 0.3 above the hitbox centre with radii 0.1 and 0.5, so the two overlap in the first step.
    GameObject* spark = object("Spark", {4, 1.3f}, PhysicsLayers::kDefault);
    spark->addComponent<CircleCollider>(0.1f)->setIsTrigger(true);
    auto* finder = spark->addComponent<FindsEnemies>();
    frames();
    EXPECT_EQ(finder->seen, std::vector<EnemyTag*>{tag});
}

// --- lifetimes

TEST_F(PhysicsTest, DestroyedCollidersLeaveTheWorld) {
    BoxCollider* a = box("A", {0, 0});
    // All three share one spot, so only the bookkeeping decides what a query returns. A and C go,
    // the first and last made, and B between them must survive.
    box("B", {0, 0});
    BoxCollider* c = box("C", {0, 0});
    frames();
    EXPECT_EQ(world->bodyCount(), 3u);

    a->gameObject().destroyNow();
    // Removes the collider alone while its object lives on. The count below has to drop at once,
    // with no frame in between.
    c->gameObject().destroyComponent(*c);
    EXPECT_EQ(world->bodyCount(), 1u);
    EXPECT_EQ(names(world->overlapBox({0, 0}, {1, 1})), Names{"B"});
    frames();
    EXPECT_EQ(names(world->overlapBox({0, 0}, {1, 1})), Names{"B"});

    // Unlike destroyNow, this takes effect with the frame that follows, so the counts are read
    // only after it.
    e.find("B")->destroy();
    frames();
    EXPECT_EQ(world->bodyCount(), 0u);
    EXPECT_EQ(world->colliderCount(), 0u);
}

TEST(PhysicsWorldModule, CollidersMadeBeforeTheWorldJoinIt) {
    Engine e;
    // Made while the engine has no physics world. The world has to pick up existing colliders when
    // it is added, or this one would stay invisible to queries.
    e.createObject("Early")->addComponent<BoxCollider>(Vec2{1, 1});
    Engine later; // made last: nothing may take it for the engine in use
    auto* w = e.addModule(std::make_shared<PhysicsWorld>());
    EXPECT_EQ(w->overlapBox({0, 0}, {0.5f, 0.5f}).size(), 1u);
    EXPECT_EQ(physics::overlapBox(e, {0, 0}, {0.5f, 0.5f}).size(), 1u);
}

// Two engines side by side, each with its own world: every query answers from the engine it
// is asked of, whichever engine was made last.
TEST(PhysicsWorldModule, EnginesSideBySideQueryTheirOwnWorlds) {
    Engine a, b;
    a.addModule(std::make_shared<PhysicsWorld>());
    b.addModule(std::make_shared<PhysicsWorld>());
    a.createObject("InA")->addComponent<BoxCollider>(Vec2{1, 1});
    b.createObject("InB")->addComponent<CircleCollider>(0.5f);
    // The first engine is asked while a newer one exists, so an answer taken from the latest
    // engine would fail in the first pass.
    for (Engine* e : {&a, &b}) {
        const std::string want = e == &a ? "InA" : "InB";
        auto boxes = physics::overlapBox(*e, {0, 0}, {0.5f, 0.5f});
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->gameObject().name(), want);
        EXPECT_EQ(&boxes[0]->engine(), e);
        auto rays = physics::rayAll(*e, {-5, 0}, {1, 0}, 10);
        ASSERT_EQ(rays.size(), 1u);
        EXPECT_EQ(rays[0].collider->gameObject().name(), want);
    }
}

TEST(PhysicsWorldModule, RemovedWorldLeavesCollidersSafe) {
    Engine e;
    auto* w = e.addModule(std::make_shared<PhysicsWorld>());
    auto* c = e.createObject("Stone")->addComponent<BoxCollider>(Vec2{1, 1});
    e.frame(kStep);
    EXPECT_TRUE(c->inWorld());
    // The collider outlives the world it was in. It has to be detached here, since destroying it
    // afterwards must not reach back into the removed world.
    e.removeModule(w);
    EXPECT_FALSE(c->inWorld());
    c->gameObject().destroyNow();
    e.frame(kStep);
    // Asking for the world of an engine that has none throws, rather than returning null.
    EXPECT_THROW(physics::world(e), std::logic_error);
}

TEST_F(PhysicsTest, SolidColliderMadeTriggerStartsReporting) {
    BoxCollider* a = box("Gate", {0, 0});
    box("Wall", {0.5f, 0});
    auto* log = a->gameObject().addComponent<ContactLog>();
    frames(2);
    EXPECT_TRUE(log->others.empty());
    // Nothing moves: the boxes have overlapped as solids all along, and turning one into a trigger
    // is what starts the contact.
    a->setIsTrigger(true);
    frames(2);
    EXPECT_EQ(log->others, Names{"Wall"});
    // Going back to solid ends the contact, so the next switch to trigger reports the same wall
    // again.
    a->setIsTrigger(false);
    frames(2);
    a->setIsTrigger(true);
    frames();
    EXPECT_EQ(log->others, (Names{"Wall", "Wall"}));
}
