/*
 * Checks the dependency container on its own first, then together with object templates and scene
 * loading. Services append a line to a shared Events list when they are injected, initialised or
 * disposed, so most tests compare that list with the expected order. A container makes its
 * instances when they are resolved or when it starts, injects them, then runs their start hooks,
 * and runs the dispose hooks at its end. The list is declared before the containers because
 * teardown still writes to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object_template.h"
#include "engine/di/container.h"
#include "engine/di/scene_containers.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

// A service that reports its start-up and tear-down into a shared list.
class Tracked : public IInitializable, public IDisposable {
public:
    Tracked(Events* events, std::string name) : events_(events), name_(std::move(name)) {}
    void Initialize() override { events_->push_back("init " + name_); }
    void Dispose() override {
        disposed = true;
        events_->push_back("dispose " + name_);
    }
    const std::string& name() const { return name_; }
    // Read by SceneProbe to tell whether its scene's service was already torn down.
    bool disposed = false;

protected:
    Events* events_;
    std::string name_;
};

// Has no link to the start and dispose hooks, so the container must find those on the instance
// itself and not through this interface.
class IWallet {
public:
    virtual ~IWallet() = default;
    virtual int coins() const = 0;
};
class ISaver {
public:
    virtual ~ISaver() = default;
    virtual void saveNow() = 0;
};

// Bound under two interfaces besides its own type: its hooks must still run once.
class Wallet : public Tracked, public IWallet, public ISaver {
public:
    using Tracked::Tracked;
    int coins() const override { return 42; }
    void saveNow() override {}
};

// Has a start hook but no dispose hook, so it leaves no line at teardown.
class InitOnly : public IInitializable {
public:
    explicit InitOnly(Events* events) : events_(events) {}
    void Initialize() override { events_->push_back("init only"); }

private:
    Events* events_;
};

// Made by the container, so it is injected before anything starts.
class NeedsWallet : public Tracked {
public:
    using Tracked::Tracked;
    // Resolves through the container that is injecting it, so a parent's binding is found as well.
    void inject(Container& c) {
        _wallet = &c.resolve<IWallet>();
        events_->push_back("inject " + name_);
    }
    IWallet* _wallet = nullptr;
};

struct Missing {};

TEST(Container, StartsAndTearsDownInBindingOrderOncePerInstance) {
    Events events;
    {
        Container c;
        c.bindNew<Wallet, IWallet, ISaver>(&events, "wallet");
        c.bindNew<InitOnly>(&events);
        c.bindNew<NeedsWallet>(&events, "needs");
        EXPECT_TRUE(events.empty()) << "nothing is made before the start";
        c.start();
        // A second start does nothing: the list below holds each line once.
        c.start();
        // Everything is made and injected before the first Initialize runs, so a start hook can
        // rely on injected services. Hooks follow binding order, and the wallet bound under three
        // types gets a single one.
        EXPECT_EQ(events, (Events{"inject needs", "init wallet", "init only", "init needs"}));
        events.clear();
    }
    // Teardown runs in binding order too, not in reverse.
    EXPECT_EQ(events, (Events{"dispose wallet", "dispose needs"}));
}

TEST(Container, ABindingAddedAfterTheStartIsStartedAtOnce) {
    Events events;
    {
        Container c;
        c.bindNew<Wallet, IWallet>(&events, "wallet");
        c.start();
        c.bindNew<NeedsWallet>(&events, "late");
        // With the container already running, the bind itself makes, injects and initialises the
        // object.
        EXPECT_EQ(events, (Events{"init wallet", "inject late", "init late"}));
        events.clear();
    }
    EXPECT_EQ(events, (Events{"dispose wallet", "dispose late"}));
}

TEST(Container, ExplicitDisposeRunsOnceAndThenResolvingFails) {
    Events events;
    {
        Container c;
        c.bindNew<Wallet, IWallet>(&events, "wallet");
        c.start();
        c.dispose();
        EXPECT_TRUE(c.disposed());
        // A disposed container throws logic_error, unlike the runtime_error for a type that is not
        // bound.
        EXPECT_THROW(c.resolve<Wallet>(), std::logic_error);
    }
    // Leaving the scope destroys the container, which does not dispose the wallet a second time.
    EXPECT_EQ(events, (Events{"init wallet", "dispose wallet"}));
}

TEST(Container, OneInstanceUnderEveryTypeItIsBoundUnder) {
    Events events;
    Container c;
    c.bindNew<Wallet, IWallet, ISaver>(&events, "wallet");
    // Resolving works without start(); the instance is made on demand.
    Wallet& wallet = c.resolve<Wallet>();
    // With several base classes an interface pointer can differ in address from the Wallet, so the
    // expected side is cast to the same type first.
    EXPECT_EQ(&c.resolve<IWallet>(), static_cast<IWallet*>(&wallet));
    EXPECT_EQ(&c.resolve<ISaver>(), static_cast<ISaver*>(&wallet));
    EXPECT_EQ(c.resolve<IWallet>().coins(), 42);
    EXPECT_EQ(c.tryResolve<Tracked>(), nullptr) << "only the types named in the binding";
    std::shared_ptr<ISaver> shared = c.resolveShared<ISaver>();
    EXPECT_EQ(shared.get(), static_cast<ISaver*>(&wallet));
}

TEST(Container, AGivenObjectIsSharedAndGetsTheHooks) {
    Events events;
    auto given = std::make_shared<Wallet>(&events, "asset");
    {
        Container c;
        c.bindInstance<Wallet, IWallet>(given);
        c.start();
        EXPECT_EQ(&c.resolve<IWallet>(), static_cast<IWallet*>(given.get()));
    }
    EXPECT_EQ(events, (Events{"init asset", "dispose asset"}));
    // The count is back to the test's own reference, so an object bound this way outlives the
    // container.
    EXPECT_EQ(given.use_count(), 1) << "the container let go of it";
    Container c;
    EXPECT_THROW(c.bindInstance<Wallet>(nullptr), std::invalid_argument);
}

TEST(Container, LooksUpItsOwnBindingsFirstThenTheParent) {
    Events events;
    Container project;
    project.bindNew<Wallet, IWallet>(&events, "project wallet");
    project.bindNew<InitOnly>(&events);
    // The child keeps using its parent for lookups, so the project is declared first and destroyed
    // last.
    Container scene(&project);
    // Bound as Wallet alone, so it hides the project's Wallet but not the project's IWallet.
    scene.bindNew<Wallet>(&events, "scene wallet");
    scene.bindNew<NeedsWallet>(&events, "needs");

    EXPECT_EQ(scene.resolve<Wallet>().name(), "scene wallet");
    EXPECT_EQ(project.resolve<Wallet>().name(), "project wallet");
    EXPECT_EQ(&scene.resolve<InitOnly>(), &project.resolve<InitOnly>());
    // Resolved through the scene, IWallet is the project's.
    EXPECT_EQ(scene.resolve<NeedsWallet>()._wallet, &project.resolve<IWallet>());
    // Lookup goes from child to parent and not the other way.
    EXPECT_EQ(project.tryResolve<NeedsWallet>(), nullptr);
}

TEST(Container, ResolvingSomethingUnboundNamesTheType) {
    Container project;
    Container scene(&project);
    EXPECT_EQ(scene.tryResolve<Missing>(), nullptr);
    try {
        scene.resolve<Missing>();
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        // This is how GCC and Clang toolchains spell a demangled type in an unnamed namespace.
        EXPECT_NE(std::string(e.what()).find("engine::(anonymous namespace)::Missing"), std::string::npos)
            << e.what();
    }
    EXPECT_THROW(scene.resolveShared<Missing>(), std::runtime_error);
}

class OtherWallet : public IWallet {
public:
    int coins() const override { return 1; }
};

TEST(Container, BindingATypeTwiceIsAnErrorAndBindsNothing) {
    Events events;
    Container c;
    c.bindNew<Wallet, IWallet>(&events, "a");
    EXPECT_THROW(c.bindNew<Wallet>(&events, "again"), std::logic_error);
    // OtherWallet itself is free but IWallet is taken, so the whole binding is refused and
    // OtherWallet must not stay behind half bound. The extra parentheses stop the macro from
    // splitting its argument at the comma in the template list.
    EXPECT_THROW((c.bindNew<OtherWallet, IWallet>()), std::logic_error);
    EXPECT_FALSE(c.isBound<OtherWallet>());
    EXPECT_EQ(c.resolve<IWallet>().coins(), 42);
}

struct CycleA;
struct CycleB {
    void inject(Container& c);
};
struct CycleA {
    void inject(Container& c) { c.resolve<CycleB>(); }
};
// Defined after CycleA, since CycleB is declared while CycleA is still incomplete.
void CycleB::inject(Container& c) {
    c.resolve<CycleA>();
}

TEST(Container, ADependencyCycleIsReportedNotRecursedInto) {
    Container c;
    c.bindNew<CycleA>();
    c.bindNew<CycleB>();
    // Making CycleA injects it, which makes CycleB, whose injection asks for CycleA again while
    // that is still being made.
    EXPECT_THROW(c.start(), std::runtime_error);
}

TEST(Container, IsBuiltFromInstallersInOrder) {
    Events events;
    auto first = makeInstaller([&](Container& c) {
        events.push_back("first");
        c.bindNew<Wallet, IWallet>(&events, "wallet");
    });
    auto second = makeInstaller([&](Container& c) {
        events.push_back("second");
        c.bindNew<NeedsWallet>(&events, "needs");
    });
    // The installers run inside the constructor in list order, but they merely bind; the instances
    // appear at start().
    Container c({first, second});
    c.start();
    EXPECT_EQ(events, (Events{"first", "second", "inject needs", "init wallet", "init needs"}));
}

// A component that fills its private field from whatever container injects it.
class WalletView : public Component {
public:
    void inject(Container& c) override { _wallet = &c.resolve<Wallet>(); }
    Wallet* wallet() const { return _wallet; }
    std::string seenAtCreation;

protected:
    // Keeps the name seen at this moment, so "none" would show that creation ran before injection.
    void onCreated() override { seenAtCreation = _wallet ? _wallet->name() : "none"; }

private:
    Wallet* _wallet = nullptr;
};

TEST(Container, InstantiatesTemplatesInjectedFromItself) {
    Events events;
    Engine e;
    Container engineWide;
    engineWide.bindNew<Wallet>(&events, "engine wide");
    Container own;
    own.bindNew<Wallet>(&events, "own");
    // Acts as the competing injector: a component injected from here would report "engine wide".
    e.setInjector(&engineWide);

    ObjectTemplate tpl("Panel", [](GameObject& root) {
        root.addComponent<WalletView>();
        GameObject* hidden = root.engine().createObject("Hidden", &root.transform());
        hidden->addComponent<WalletView>();
        // Deactivated while the template is still being built, so its onCreated is put off until
        // the object is activated.
        hidden->setActive(false);
        GameObject* shown = root.engine().createObject("Shown", &root.transform());
        shown->addComponent<WalletView>();
    });
    // Goes through `own`, which has to supply the whole new tree although the engine's injector is
    // a different container.
    GameObject* panel = own.instantiate(e, tpl, Vec3{1, 2, 0}, Quat::identity());
    EXPECT_EQ(e.injector(), &engineWide) << "the engine's injector is left as it was";
    EXPECT_EQ(panel->getComponent<WalletView>()->seenAtCreation, "own");
    EXPECT_EQ(panel->find("Shown")->getComponent<WalletView>()->seenAtCreation, "own");

    // Created later, while another container is the injector: still injected from `own`, once.
    GameObject* hidden = panel->find("Hidden");
    hidden->setActive(true);
    EXPECT_EQ(hidden->getComponent<WalletView>()->seenAtCreation, "own");

    // A plain instantiate goes through the engine's injector.
    GameObject* plain = tpl.instantiate(e);
    EXPECT_EQ(plain->getComponent<WalletView>()->seenAtCreation, "engine wide");
}

// --- scene lifetimes

class SceneService : public Tracked {
public:
    using Tracked::Tracked;
};

// Lives in a scene; reports what it was given and whether it is still usable when destroyed.
class SceneProbe : public Component {
public:
    explicit SceneProbe(Events* events) : events_(events) {}
    void inject(Container& c) override {
        // Asks one container for both: the service is bound in the scene, the wallet is found in
        // the project behind it.
        _scene = &c.resolve<SceneService>();
        _project = &c.resolve<Wallet>();
    }

protected:
    void onCreated() override {
        events_->push_back("probe created with " + _scene->name() + ", " + _project->name());
    }
    void onDestroyed() override {
        // Uses the service during destruction, so the scene's objects must go before its
        // container; otherwise this pointer would dangle.
        events_->push_back(std::string("probe destroyed, ") + _scene->name() +
                           (_scene->disposed ? " disposed" : " still live"));
    }

private:
    Events* events_;
    SceneService* _scene = nullptr;
    Wallet* _project = nullptr;
};

TEST(SceneContainers, EachSceneGetsItsOwnContainerOverTheProjectOne) {
    Events events;
    Engine e;
    // Held by pointer so the test can end it with reset() while the engine is still alive to be
    // inspected.
    auto contexts = std::make_unique<SceneContainers>(
        e, std::vector{makeInstaller([&](Container& c) { c.bindNew<Wallet, IWallet>(&events, "project"); })});
    // The project container is built and started by the constructor, before any scene exists.
    EXPECT_EQ(events, (Events{"init project"}));
    EXPECT_EQ(e.injector(), &contexts->project());
    EXPECT_EQ(contexts->scene(), nullptr);

    contexts->addSceneInstaller(
        0, makeInstaller([&](Container& c) { c.bindNew<SceneService>(&events, "menu"); }));
    contexts->addSceneInstaller(
        1, makeInstaller([&](Container& c) { c.bindNew<SceneService>(&events, "battle"); }));
    Container* builtWith = nullptr;
    auto builder = [&](Engine& engine) {
        // Records the injector during the build, which must already be the new scene's container
        // for components added here to be injected from it.
        builtWith = engine.injector();
        events.push_back("build " + std::to_string(engine.activeScene()));
        engine.createObject("Probe")->addComponent<SceneProbe>(&events);
    };
    e.registerScene(0, "Menu", builder);
    e.registerScene(1, "Battle", builder);
    std::vector<Container*> atUnload;
    e.sceneUnloading.add([&](int) { atUnload.push_back(e.injector()); });

    events.clear();
    e.loadScene(0);
    e.frame(0.016f);
    // The scene's services are initialised before its builder runs, so objects find them ready.
    EXPECT_EQ(events, (Events{"init menu", "build 0", "probe created with menu, project"}));
    ASSERT_NE(contexts->scene(), nullptr);
    EXPECT_EQ(builtWith, contexts->scene());
    EXPECT_EQ(e.injector(), contexts->scene());
    EXPECT_EQ(&contexts->scene()->resolve<IWallet>(), &contexts->project().resolve<IWallet>());

    events.clear();
    e.loadScene(1);
    e.frame(0.016f);
    // The old scene is taken down completely, objects first and then services, before the new
    // container starts. The project wallet has no line here because it lives on across the change.
    EXPECT_EQ(events, (Events{"probe destroyed, menu still live", "dispose menu", "init battle", "build 1",
                              "probe created with battle, project"}));
    // Two loads but one unload, as the first load had no scene to leave.
    EXPECT_EQ(atUnload.size(), 1u);
    EXPECT_EQ(builtWith, contexts->scene());
    EXPECT_EQ(contexts->scene()->resolve<SceneService>().name(), "battle");

    // End of the run: the scene's objects go first, then the scene, then the project.
    events.clear();
    contexts.reset();
    EXPECT_EQ(events, (Events{"probe destroyed, battle still live", "dispose battle", "dispose project"}));
    // The engine is not left with a pointer to a container that has been destroyed.
    EXPECT_EQ(e.injector(), nullptr);
    EXPECT_TRUE(e.roots().empty());
}

TEST(SceneContainers, UnloadingRestoresTheProjectContainerAsInjector) {
    Events events;
    Engine e;
    SceneContainers contexts(e,
                             {makeInstaller([&](Container& c) { c.bindNew<Wallet>(&events, "project"); })});
    Container* atUnload = nullptr;
    e.registerScene(0, "Empty", [](Engine&) {});
    e.registerScene(1, "Also empty", [](Engine&) {});
    e.loadScene(0);
    e.frame(0.016f);
    Container* first = contexts.scene();
    // Added after the scene containers: runs after their handler.
    e.sceneUnloading.add([&](int) { atUnload = e.injector(); });
    e.loadScene(1);
    e.frame(0.016f);
    // By the time later handlers run, the injector is the project container again, not the scene
    // container that is going away.
    EXPECT_EQ(atUnload, &contexts.project());
    EXPECT_NE(first, nullptr);
    EXPECT_NE(contexts.scene(), nullptr);
}

} // namespace
} // namespace engine
