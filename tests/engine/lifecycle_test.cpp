#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/object_template.h"
#include "test_support.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;

namespace {
constexpr float kFrame = 1.f / 60.f;
}

TEST(Lifecycle, HooksRunInOrderAcrossFrames) {
    Journal j; // outlives the engine, whose shutdown still reports
    Engine e;
    GameObject* o = e.createObject("A");
    auto* r = o->addComponent<Recorder>(j, "a");
    EXPECT_EQ(j, (Journal{"a created", "a enabled"}));
    e.frame(kFrame);
    // Started runs once, before the first update; a 1/60 s frame makes no physics step yet.
    EXPECT_EQ(j, (Journal{"a created", "a enabled", "a started", "a first update"}));
    e.frame(kFrame);
    EXPECT_EQ(r->updates, 2);
    o->setActive(false);
    o->destroyNow();
    EXPECT_EQ(j.back(), "a destroyed");
    EXPECT_EQ(j[j.size() - 2], "a disabled");
}

TEST(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        Journal* j;
        bool done = false;
        explicit Spawner(Journal& jj) : j(&jj) {}
        void update() override {
            if (done) return;
            done = true;
            engine().createObject("B")->addComponent<Recorder>(*j, "b");
            j->push_back("spawned");
        }
    };
    Journal j; // outlives the engine, whose shutdown still reports
    Engine e;
    e.createObject("A")->addComponent<Spawner>(j);
    e.frame(kFrame);
    EXPECT_EQ(j, (Journal{"b created", "b enabled", "spawned"}));
    e.frame(kFrame);
    // Two frames make 0.033 s: the first physics step, which follows the start hook.
    EXPECT_EQ(j,
              (Journal{"b created", "b enabled", "spawned", "b started", "b first step", "b first update"}));
}

TEST(Lifecycle, StartRunsBeforeFirstPhysicsStep) {
    Journal j; // outlives the engine, whose shutdown still reports
    Engine e;
    e.createObject("A")->addComponent<Recorder>(j, "a");
    e.frame(0.05f); // two fixed steps of 0.02 s
    EXPECT_EQ(j, (Journal{"a created", "a enabled", "a started", "a first step", "a first update"}));
}

TEST(Lifecycle, DeactivationPropagatesToChildrenAndBack) {
    Journal j; // outlives the engine, whose shutdown still reports
    Engine e;
    GameObject* parent = e.createObject("P");
    GameObject* child = e.createObject("C", &parent->transform());
    child->addComponent<Recorder>(j, "c");
    parent->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->setActive(true);
    EXPECT_EQ(j, (Journal{"c created", "c enabled", "c disabled", "c enabled"}));

    // Components on an inactive object are created only when it is first activated.
    Journal& k = j;
    parent->setActive(false);
    k.clear();
    auto* late = child->addComponent<Recorder>(k, "late");
    EXPECT_TRUE(k.empty());
    EXPECT_FALSE(late->created());
    parent->setActive(true);
    EXPECT_EQ(k, (Journal{"c enabled", "late created", "late enabled"}));
}

TEST(Lifecycle, DisablingComponentStopsUpdatesOnly) {
    Journal j; // outlives the engine, whose shutdown still reports
    Engine e;
    auto* r = e.createObject("A")->addComponent<Recorder>(j, "a");
    e.frame(kFrame);
    r->setEnabled(false);
    e.frame(kFrame);
    EXPECT_EQ(r->updates, 1);
    r->setEnabled(true);
    e.frame(kFrame);
    EXPECT_EQ(r->updates, 2);
    EXPECT_EQ(std::count(j.begin(), j.end(), "a started"), 1);
}

namespace {
struct NoHooks : Component {};
struct UpdatesOnly : Component {
protected:
    void update() override {}
};
struct StepsOnly : Component {
protected:
    void physicsStep() noexcept override {}
};
struct UpdatesThroughBase : UpdatesOnly {};
struct Sealed final : Component {};
// Starts, but neither updates nor steps: kept out of both per-step lists.
struct StartOnly : Component {
    explicit StartOnly(Journal& jj) : j(&jj) {}
    Journal* j;
    void onStarted() override { j->push_back("q started"); }
};
struct RecorderThroughBase : Recorder {
    using Recorder::Recorder;
};
} // namespace

TEST(Lifecycle, PerStepHooksFollowWhatTheClassOverrides) {
    struct Case {
        const char* type;
        ComponentHooks hooks;
        bool update, step;
    };
    const Case cases[] = {
        {"none", hooksOf<NoHooks>(), false, false},
        {"update", hooksOf<UpdatesOnly>(), true, false},
        {"noexcept step", hooksOf<StepsOnly>(), false, true},
        {"update through a base", hooksOf<UpdatesThroughBase>(), true, false},
        {"both through a base", hooksOf<RecorderThroughBase>(), true, true},
        {"final: cannot tell, both", hooksOf<Sealed>(), true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.hooks.update, c.update) << c.type;
        EXPECT_EQ(c.hooks.physicsStep, c.step) << c.type;
    }
}

TEST(Lifecycle, ComponentsWithoutStepHooksStillStartInOrder) {
    Journal j; // outlives the engine, whose shutdown still reports
    Engine e;
    GameObject* o = e.createObject("A");
    auto* a = o->addComponent<RecorderThroughBase>(j, "a");
    o->addComponent<StartOnly>(j);
    o->addComponent<NoHooks>();
    auto* b = o->addComponent<Recorder>(j, "b");
    j.clear();
    e.frame(0.05f); // two fixed steps of 0.02 s
    EXPECT_EQ(j, (Journal{"a started", "a first step", "q started", "b started", "b first step",
                          "a first update", "b first update"}));
    EXPECT_EQ(a->steps, 2);
    EXPECT_EQ(b->steps, 2);

    // Leaving and rejoining the lists keeps the others called, once each, in order.
    a->setEnabled(false);
    e.frame(kFrame);
    a->setEnabled(true);
    e.frame(kFrame);
    EXPECT_EQ(a->updates, 2);
    EXPECT_EQ(b->updates, 3);
}

TEST(Destruction, CompletesAtEndOfFrameAndAfterDelay) {
    struct SelfDestroyer : Component {
        void update() override {
            gameObject().destroy();
            // Still usable for the rest of the frame.
            gameObject().setName("still here");
        }
    };
    Engine e;
    GameObject* a = e.createObject("A");
    a->addComponent<SelfDestroyer>();
    auto ha = a->handle();
    GameObject* b = e.createObject("B");
    auto hb = b->handle();
    b->destroy(0.5f);

    e.frame(kFrame);
    EXPECT_TRUE(ha.gone());
    EXPECT_FALSE(hb.gone());
    for (int i = 0; i < 28; ++i)
        e.frame(kFrame); // 29 frames ≈ 0.483 s
    EXPECT_FALSE(hb.gone());
    e.frame(kFrame);
    e.frame(kFrame);
    EXPECT_TRUE(hb.gone());
    EXPECT_EQ(e.roots().size(), 0u);
}

TEST(Destruction, DelayRunsOnGameTime) {
    Engine e;
    auto h = e.createObject("A")->handle();
    h->destroy(0.1f);
    e.setTimeScale(0);
    for (int i = 0; i < 30; ++i)
        e.frame(kFrame);
    EXPECT_FALSE(h.gone());
    e.setTimeScale(1);
    for (int i = 0; i < 8; ++i)
        e.frame(kFrame);
    EXPECT_TRUE(h.gone());
}

TEST(Destruction, DestroyNowInsideUpdateIsSafeAndHandlesReportGone) {
    struct Killer : Component {
        Handle<GameObject> victim;
        void update() override {
            if (auto* v = victim.get()) v->destroyNow();
            gameObject().destroyNow();
        }
    };
    Journal j; // outlives the engine, whose shutdown still reports
    Engine e;
    GameObject* victim = e.createObject("Victim");
    victim->addComponent<Recorder>(j, "v");
    GameObject* child = e.createObject("Child", &victim->transform());
    auto hc = child->handle();
    auto* k = e.createObject("Killer")->addComponent<Killer>();
    k->victim = victim->handle();
    auto hk = k->handle<Killer>();
    e.frame(kFrame);
    EXPECT_TRUE(hk.gone());
    EXPECT_TRUE(hc.gone());
    // The victim's update was not called after its destruction in the same frame.
    EXPECT_EQ(j.back(), "v destroyed");
    e.frame(kFrame);
}

TEST(Destruction, SiblingsDyingInOneFrameLeaveTheRestInOrder) {
    Journal j; // outlives the engine, whose shutdown still reports
    Engine e;
    GameObject* parent = e.createObject("P");
    std::vector<GameObject*> kids;
    for (int i = 0; i < 6; ++i) {
        kids.push_back(e.createObject("K" + std::to_string(i), &parent->transform()));
        kids.back()->addComponent<Recorder>(j, "k" + std::to_string(i));
    }
    GameObject* rootA = e.createObject("A");
    GameObject* rootB = e.createObject("B");
    e.frame(0.03f); // started, first step and update behind them
    j.clear();
    // Destroyed at the end of the frame in the order asked for, whatever the tree order.
    for (int i : {4, 1, 3})
        kids[size_t(i)]->destroy();
    rootA->destroy();
    e.frame(kFrame);
    EXPECT_EQ(j, (Journal{"k4 disabled", "k4 destroyed", "k1 disabled", "k1 destroyed", "k3 disabled",
                          "k3 destroyed"}));
    std::vector<std::string> left;
    for (auto& k : parent->transform().children())
        left.push_back(k->name());
    EXPECT_EQ(left, (std::vector<std::string>{"K0", "K2", "K5"}));
    EXPECT_EQ(kids[5]->transform().siblingIndex(), 2);
    ASSERT_EQ(e.roots().size(), 2u);
    EXPECT_EQ(e.roots()[1].get(), rootB);
    // The parent and its children together, then a scene's worth of roots at shutdown.
    parent->destroy();
    kids[0]->destroy();
    e.frame(kFrame);
    EXPECT_EQ(e.roots().size(), 1u);
}

TEST(Scenes, LoadHappensAtEndOfFrameKeepingSurvivors) {
    Journal j; // outlives the engine, whose shutdown still reports
    Engine e;
    std::vector<int> loaded;
    e.sceneLoaded.add([&](int i) { loaded.push_back(i); });
    e.registerScene(0, "First",
                    [&](Engine& en) { en.createObject("First")->addComponent<Recorder>(j, "first"); });
    e.registerScene(1, "Second", [&](Engine& en) { en.createObject("Second"); });
    e.loadScene(0);
    e.frame(kFrame);
    ASSERT_EQ(e.activeScene(), 0);
    GameObject* keeper = e.createObject("Keeper");
    keeper->keepAcrossScenes();

    struct Requester : Component {
        void update() override {
            engine().loadScene(1);
            // The request does not take effect before the end of the frame.
            EXPECT_EQ(engine().activeScene(), 0);
            EXPECT_NE(engine().find("First"), nullptr);
        }
    };
    e.find("First")->addComponent<Requester>();
    e.frame(kFrame);
    EXPECT_EQ(e.activeScene(), 1);
    EXPECT_EQ(loaded, (std::vector<int>{0, 1}));
    EXPECT_EQ(e.find("First"), nullptr);
    EXPECT_NE(e.find("Second"), nullptr);
    EXPECT_NE(e.find("Keeper"), nullptr);
    EXPECT_EQ(j.back(), "first destroyed");
    EXPECT_THROW(e.loadScene(7), std::out_of_range);
}

TEST(Templates, BuildIndependentTreesAndCreateAfterBuild) {
    Journal j; // outlives the engine, whose shutdown still reports
    Engine e;
    ObjectTemplate tpl("Enemy", [&](GameObject& root) {
        root.addComponent<Recorder>(j, "root");
        GameObject* body = root.engine().createObject("Body", &root.transform());
        body->addComponent<Recorder>(j, "body");
        // Nothing is created while the template builds.
        j.push_back("built");
    });
    GameObject* parent = e.createObject("Parent");
    parent->transform().setPosition({10, 0, 0});
    GameObject* a = tpl.instantiate(e, {1, 2, 0}, Quat::identity(), &parent->transform());
    EXPECT_EQ(j, (Journal{"built", "root created", "root enabled", "body created", "body enabled"}));
    GameObject* b = tpl.instantiate(e, {5, 5, 0}, Quat::identity());
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform().position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(a->transform().localPosition(), (Vec3{-9, 2, 0}));
    EXPECT_NE(a->find("Body"), b->find("Body"));
    EXPECT_EQ(a->name(), "Enemy");
}

TEST(Templates, PoolReusesReturnedInstances) {
    Engine e;
    int built = 0;
    ObjectPool pool(ObjectTemplate("Bullet", [&](GameObject&) { ++built; }));
    GameObject* a = pool.spawn(e, {1, 0, 0});
    pool.unspawn(*a);
    EXPECT_FALSE(a->activeSelf());
    GameObject* b = pool.spawn(e, {2, 0, 0});
    EXPECT_EQ(a, b);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(b->transform().position(), (Vec3{2, 0, 0}));
    GameObject* c = pool.spawn(e, {3, 0, 0});
    EXPECT_NE(c, b);
    EXPECT_EQ(built, 2);
    // A pooled instance destroyed elsewhere is not handed out again.
    pool.unspawn(*c);
    c->destroyNow();
    e.frame(kFrame);
    EXPECT_NE(pool.spawn(e, {}), nullptr);
    EXPECT_EQ(built, 3);
}
