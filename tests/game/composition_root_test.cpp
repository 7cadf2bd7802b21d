/*
 * Checks what the two project installers wire up through the engine's scene containers: one event
 * bus and one pause controller, which the project container and the scene containers all resolve
 * to. Tests that need scenes register them on the engine, then build the SceneContainers, then
 * load. They compare addresses and count the bus's entries, so a second bus shows up as well as a
 * listener left behind after tear-down. The last test loads a scene whose component gets the bus
 * by injection and journals the time scale it sees, which reveals the order in which the bus calls
 * its listeners.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/di/container.h"
#include "engine/di/scene_containers.h"
#include "game/composition/project_installers/event_bus_installer.h"
#include "game/composition/project_installers/pause_installer.h"
#include "game/events/event_receiver_entity.h"
#include "game/pause/pause_controller.h"

using namespace GameAssets::Scripts::EventBusSystem;
using namespace GameAssets::Scripts::Composition::ProjectInstallers;
using GameAssets::Scripts::Pause::PauseController;

namespace {

// Builds new installers on each call, so no two tests share an installer object.
std::vector<std::shared_ptr<engine::Installer>> projectInstallers() {
    return {std::make_shared<EventBusInstaller>(), std::make_shared<PauseInstaller>()};
}

// A scene component that gets the bus from its scene's container and listens while enabled.
class StageListener : public EventReceiverEntity, public IEventReceiver<StageEndedEvent> {
public:
    explicit StageListener(std::vector<std::string>* journal) : journal_(journal) {}
    void inject(engine::Container& container) override { _eventBus = &container.resolve<EventBus>(); }
    EventBus* bus() const { return _eventBus; }
    void OnEvent(StageEndedEvent) override {
        // The cast drops the fraction, so the entry ends in a plain 0 or 1 that can be compared as
        // text.
        journal_->push_back("listener sees time scale " + std::to_string(int(engine().timeScale())));
    }

protected:
    void Subscribe() override { _eventBus->Register<StageEndedEvent>(this); }
    void Unsubscribe() override { _eventBus->Unregister<StageEndedEvent>(this); }

private:
    EventBus* _eventBus = nullptr;
    std::vector<std::string>* journal_;
};

template <class T> size_t entries(EventBus& bus) {
    return bus.EntryCount<T>();
}

} // namespace

TEST(CompositionRoot, OneBusAndOnePauseControllerForTheWholeRun) {
    engine::Engine e;
    e.registerScene(0, "Boot", [](engine::Engine&) {});
    e.registerScene(1, "Menu", [](engine::Engine&) {});
    engine::SceneContainers containers(e, projectInstallers());
    EventBus* bus = &containers.project().resolve<EventBus>();
    PauseController* pause = &containers.project().resolve<PauseController>();
    // Scene 0 comes round twice, so returning to a scene must give the same two objects as the
    // first visit.
    for (int scene : {0, 1, 0}) {
        e.loadScene(scene);
        e.frame(1.f / 60.f);
        // An assert, because the next two lines dereference the scene container.
        ASSERT_NE(containers.scene(), nullptr);
        EXPECT_EQ(&containers.scene()->resolve<EventBus>(), bus);
        EXPECT_EQ(&containers.scene()->resolve<PauseController>(), pause);
    }
    EXPECT_FALSE(containers.project().isBound<engine::IInitializable>());
}

TEST(CompositionRoot, StartUpRegistersThePauseControllerAndTearDownClearsTheBus) {
    engine::Engine e;
    // Declared outside the block below: this shared pointer keeps the bus alive after the
    // containers are gone, so its lists can still be counted.
    std::shared_ptr<EventBus> bus;
    struct Other : IEventReceiver<SpinReelEvent> {
        void OnEvent(SpinReelEvent) override {}
    } other;
    {
        engine::SceneContainers containers(e, projectInstallers());
        bus = containers.project().resolveShared<EventBus>();
        // No scene has been loaded, so these six entries can come from nothing but the start of
        // the project container.
        EXPECT_EQ(entries<StageEndedEvent>(*bus), 1u);
        EXPECT_EQ(entries<ChoiceOnClickEvent>(*bus), 1u);
        EXPECT_EQ(entries<PlayerDiedEvent>(*bus), 1u);
        EXPECT_EQ(entries<LevelCompletedEvent>(*bus), 1u);
        EXPECT_EQ(entries<OpenOptionsPanelEvent>(*bus), 1u);
        EXPECT_EQ(entries<CloseOptionsPanelEvent>(*bus), 1u);
        // Nothing unregisters this receiver. Its count can drop to 0 below only if the bus itself
        // is cleared, not because the pause controller took its own entries away.
        bus->Register<SpinReelEvent>(&other);
    }
    // Disposed with the project container: the bus dropped every list.
    EXPECT_EQ(entries<StageEndedEvent>(*bus), 0u);
    EXPECT_EQ(entries<SpinReelEvent>(*bus), 0u);
}

TEST(CompositionRoot, SceneComponentsGetTheSharedBusInjected) {
    engine::Engine e;
    std::vector<std::string> journal;
    StageListener* listener = nullptr;
    // Runs when scene 2 loads, not here, so the pointer stays null until then.
    e.registerScene(2, "Battle", [&](engine::Engine& eng) {
        listener = eng.createObject("Listener")->addComponent<StageListener>(&journal);
    });
    engine::SceneContainers containers(e, projectInstallers());
    e.loadScene(2);
    e.frame(1.f / 60.f);
    ASSERT_NE(listener, nullptr);
    EventBus& bus = containers.project().resolve<EventBus>();
    EXPECT_EQ(listener->bus(), &bus);

    // Starts from a running game, so a 0 in the journal must come from the event.
    e.setTimeScale(1);
    bus.Raise(StageEndedEvent());
    // The controller registered when the project container started, before the scene's
    // components: it has paused by the time they hear the event.
    EXPECT_EQ(journal, (std::vector<std::string>{"listener sees time scale 0"}));
}
