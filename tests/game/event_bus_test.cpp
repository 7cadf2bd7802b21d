/*
 * Checks how events travel from a raise to their receivers. The bus keeps a list of entries for
 * each event type, and a raise calls the receivers of that type in the order they registered. The
 * receivers here write into one shared log, so a single comparison shows who heard what and in
 * which order. Registering is not owning: a receiver may be destroyed while its entry remains, and
 * the raise then passes over it. The last test adds a component that subscribes and unsubscribes
 * as its object is switched on and off.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/events/event_receiver_entity.h"
#include "game/events/game_events.h"

using namespace GameAssets::Scripts;
using namespace GameAssets::Scripts::EventBusSystem;

namespace {

using Log = std::vector<std::string>;

// Listens to two event types through two bases, so one object can be registered for either type on
// its own. It keeps a pointer to the log, which must therefore outlive it.
struct Receiver : IEventReceiver<ReelStoppedEvent>, IEventReceiver<SpinReelEvent> {
    Receiver(Log& l, std::string n) : log(&l), name(std::move(n)) {}
    Log* log;
    std::string name;
    void OnEvent(ReelStoppedEvent e) override { log->push_back(name + " stopped " + std::to_string(e.id)); }
    void OnEvent(SpinReelEvent) override { log->push_back(name + " spin"); }
};

} // namespace

TEST(EventBus, OrderDuplicatesAndUnregisterOfFirstEntry) {
    EventBus bus;
    Log log;
    Receiver a(log, "a"), b(log, "b");
    bus.Register<ReelStoppedEvent>(&a);
    bus.Register<ReelStoppedEvent>(&b);
    // Duplicates are kept as separate entries, so a receiver registered twice is called twice per
    // raise, each time at its own place in the order.
    bus.Register<ReelStoppedEvent>(&a);
    bus.Raise(ReelStoppedEvent(1));
    EXPECT_EQ(log, (Log{"a stopped 1", "b stopped 1", "a stopped 1"}));

    log.clear();
    // Removing the first entry leaves b ahead of the second a, which is why the order turns round
    // in the next raise.
    bus.Unregister<ReelStoppedEvent>(&a); // only the first of a's two entries
    bus.Raise(ReelStoppedEvent(2));
    EXPECT_EQ(log, (Log{"b stopped 2", "a stopped 2"}));

    // Unregistering what is not registered changes nothing.
    bus.Unregister<SpinReelEvent>(&a);
    // The list for this type is not empty, so this shows that a stranger's removal does not take
    // out someone else's entry.
    Receiver c(log, "c");
    bus.Unregister<ReelStoppedEvent>(&c);
    EXPECT_EQ(bus.EntryCount<ReelStoppedEvent>(), 2u);
    // A type nobody listens to is fine.
    bus.Raise(SpinReelEvent());
}

TEST(EventBus, TypesAreSeparateAndDeadReceiversSkipped) {
    EventBus bus;
    Log log;
    Receiver a(log, "a");
    bus.Register<ReelStoppedEvent>(&a);
    bus.Register<SpinReelEvent>(&a);
    {
        // Destroyed at the end of this block without unregistering. A raise that called it
        // afterwards would use a dead object.
        Receiver gone(log, "gone");
        bus.Register<SpinReelEvent>(&gone);
    }
    // Ends a's subscription to one type. Its entry for the other type must survive, as the log
    // then shows.
    bus.Unregister<ReelStoppedEvent>(&a);
    bus.Raise(ReelStoppedEvent(3));
    bus.Raise(SpinReelEvent());
    EXPECT_EQ(log, (Log{"a spin"}));
    EXPECT_EQ(bus.EntryCount<SpinReelEvent>(), 2u); // the dead entry stays

    // Empties the bus but leaves it usable: the raise after it reaches nobody, and a new
    // registration works as before.
    bus.Dispose();
    bus.Raise(SpinReelEvent());
    EXPECT_EQ(log, (Log{"a spin"}));
    bus.Register<SpinReelEvent>(&a);
    bus.Raise(SpinReelEvent());
    EXPECT_EQ(log, (Log{"a spin", "a spin"}));
}

// A receiver's error ended the whole frame (and the game) from wherever the event was raised.
TEST(EventBus, AFailingReceiverIsLoggedAndTheOthersStillHearTheEvent) {
    // The log message names the receiver's type and the event's type, so renaming this struct
    // changes the text expected below.
    struct Thrower : IEventReceiver<SpinReelEvent> {
        void OnEvent(SpinReelEvent) override { throw std::runtime_error("receiver failed"); }
    };
    EventBus bus;
    Log log;
    Thrower t;
    Receiver after(log, "after");
    // Registered first, so its exception is thrown before the other receiver's turn.
    bus.Register<SpinReelEvent>(&t);
    bus.Register<SpinReelEvent>(&after);
    engine::log::Capture errors(engine::log::Level::Error);
    EXPECT_NO_THROW(bus.Raise(SpinReelEvent()));
    EXPECT_EQ(log, (Log{"after spin"}));
    EXPECT_EQ(errors.count("event SpinReelEvent of Thrower failed: receiver failed"), 1u);
    // The failure does not unregister the thrower. It throws again here and the next receiver is
    // still reached.
    bus.Raise(SpinReelEvent());
    EXPECT_EQ(log, (Log{"after spin", "after spin"}));
}

TEST(EventBus, ChangesDuringARaiseApplyFromTheNextRaise) {
    struct Mutator : IEventReceiver<SpinReelEvent> {
        EventBus* bus;
        Receiver* victim;
        Receiver* newcomer;
        Log* log;
        void OnEvent(SpinReelEvent) override {
            log->push_back("mutator");
            // The victim comes after the mutator in the list, so it is removed before its turn and
            // hears nothing even in the raise under way. The newcomer, added at the end, has to
            // wait for the next raise.
            bus->Unregister<SpinReelEvent>(victim);
            bus->Register<SpinReelEvent>(newcomer);
            bus->Raise(ReelStoppedEvent(9)); // other types are delivered at once
        }
    };
    EventBus bus;
    Log log;
    Receiver victim(log, "victim"), newcomer(log, "newcomer"), other(log, "other");
    Mutator m;
    m.bus = &bus;
    m.victim = &victim;
    m.newcomer = &newcomer;
    m.log = &log;
    bus.Register<SpinReelEvent>(&m);
    bus.Register<SpinReelEvent>(&victim);
    bus.Register<ReelStoppedEvent>(&other);
    bus.Raise(SpinReelEvent());
    EXPECT_EQ(log, (Log{"mutator", "other stopped 9"}));
    log.clear();
    // Without this the mutator would change the list again during the second raise and blur the
    // result.
    bus.Unregister<SpinReelEvent>(&m);
    bus.Raise(SpinReelEvent());
    EXPECT_EQ(log, (Log{"newcomer spin"}));
}

TEST(EventReceiverEntity, SubscribesWhileEnabledAndIsSkippedOnceDestroyed) {
    struct Listener : EventReceiverEntity, IEventReceiver<SpinReelEvent> {
        EventBus* bus;
        int heard = 0;
        bool unsubscribe = true;
        explicit Listener(EventBus& b) : bus(&b) {}
        void OnEvent(SpinReelEvent) override { ++heard; }

    protected:
        void Subscribe() override { bus->Register<SpinReelEvent>(this); }
        void Unsubscribe() override {
            // The flag lets the test play a component that leaves its entry behind on the bus.
            if (unsubscribe) bus->Unregister<SpinReelEvent>(this);
        }
    };
    EventBus bus;
    engine::Engine e;
    engine::GameObject* o = e.createObject("L");
    // The bus goes in through the constructor because Subscribe already runs while the component
    // is being added; the raise on the next line is heard.
    auto* l = o->addComponent<Listener>(bus);
    bus.Raise(SpinReelEvent());
    o->setActive(false);
    bus.Raise(SpinReelEvent());
    o->setActive(true);
    bus.Raise(SpinReelEvent());
    // The first and third raises count. The second fell while the object was inactive and
    // unsubscribed.
    EXPECT_EQ(l->heard, 2);

    // One that forgets to unregister is skipped as soon as it is destroyed.
    l->unsubscribe = false;
    // Taken before the destruction, since the raw pointer must not be used after it. That is also
    // why the heard count is not read again.
    auto h = l->handle<Listener>();
    o->destroyNow();
    bus.Raise(SpinReelEvent());
    EXPECT_TRUE(h.gone());
    // A frame gives the engine its chance to finish the removal, and the raise after it must still
    // cope with the stale entry.
    e.frame(0.016f);
    bus.Raise(SpinReelEvent());
}
