#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/signal.h"

using namespace engine;

TEST(Signals, SafeWhenCallbacksRemoveOrAddDuringInvoke) {
    Signal<int> s;
    std::vector<std::string> out;
    ConnectionId self = 0, other = 0;
    self = s.add([&](int v) {
        out.push_back("self " + std::to_string(v));
        s.remove(self);
    });
    s.add([&](int) {
        out.push_back("adder");
        s.add([&](int) { out.push_back("added"); });
        s.remove(other);
    });
    other = s.add([&](int) { out.push_back("other"); });
    s.invoke(1);
    EXPECT_EQ(out, (std::vector<std::string>{"self 1", "adder"}));
    out.clear();
    s.invoke(2);
    EXPECT_EQ(out, (std::vector<std::string>{"adder", "added"}));

    s.replace([&](int) { out.push_back("only"); });
    out.clear();
    s.invoke(3);
    EXPECT_EQ(out, (std::vector<std::string>{"only"}));
    s.add([&](int) { s.clear(); });
    s.invoke(4);
    EXPECT_TRUE(s.empty());
}

// A scoped connection removes its callback when it goes, also when moved from or assigned
// over, and is harmless when the signal went first.
TEST(Signals, ScopedConnectionsDisconnectWhenTheyGo) {
    Signal<int> s;
    std::vector<std::string> out;
    auto listen = [&](const char* who) { return s.connect([&out, who](int) { out.push_back(who); }); };
    std::optional<Connection> scoped{listen("scoped")};
    Connection moved = listen("moved");
    Connection assigned = listen("assigned");
    Connection taken = std::move(moved); // moved-from holds nothing
    assigned = listen("replacement");    // the old callback goes
    EXPECT_TRUE(scoped->connected());
    EXPECT_FALSE(moved.connected()); // NOLINT(bugprone-use-after-move): the moved-from state is checked
    s.invoke(1);
    EXPECT_EQ(out, (std::vector<std::string>{"scoped", "moved", "replacement"}));
    scoped.reset();
    out.clear();
    s.invoke(2);
    EXPECT_EQ(out, (std::vector<std::string>{"moved", "replacement"}));
    EXPECT_EQ(s.size(), 2u);

    // Disconnecting itself while the signal runs.
    Connection once;
    once = s.connect([&](int) {
        out.push_back("once");
        once.disconnect();
    });
    out.clear();
    s.invoke(3);
    s.invoke(4);
    EXPECT_EQ(std::count(out.begin(), out.end(), "once"), 1);

    // The signal goes first; a signal moved elsewhere takes its connections along.
    auto outlived = std::make_unique<Signal<int>>();
    Connection late = outlived->connect([](int) {});
    Signal<int> destination = std::move(*outlived);
    EXPECT_TRUE(late.connected());
    outlived.reset();
    EXPECT_TRUE(late.connected());
    late.disconnect();
    EXPECT_TRUE(destination.empty());
    {
        Signal<int> shortLived;
        late = shortLived.connect([](int) {});
    }
    EXPECT_FALSE(late.connected());
    late.disconnect();
}

// A component listening to a signal that outlives it holds the connection: one that lets go
// in its destroyed hook is never called after it, and even one that forgets is let go with its
// memory at the end of the frame (under AddressSanitizer a call after that would be caught).
TEST(Signals, ADestroyedListenerIsNeverCalled) {
    struct Listener : Component {
        std::vector<std::string>* calls = nullptr;
        bool letsGoWhenDestroyed = false;
        Connection connection;
        void onDestroyed() override {
            if (letsGoWhenDestroyed) connection.disconnect();
        }
    };
    Signal<> longLived;
    std::vector<std::string> calls;
    Engine e;
    for (bool tidy : {true, false}) {
        auto* l = e.createObject(tidy ? "Tidy" : "Forgetful")->addComponent<Listener>();
        l->calls = &calls;
        l->letsGoWhenDestroyed = tidy;
        l->connection = longLived.connect([l] { l->calls->push_back(l->gameObject().name()); });
    }
    longLived.invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"Tidy", "Forgetful"}));
    for (const char* name : {"Tidy", "Forgetful"})
        e.find(name)->destroyNow();
    calls.clear();
    longLived.invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"Forgetful"})); // its memory is kept to the frame's end
    e.frame(0.1f);
    calls.clear();
    longLived.invoke();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(longLived.empty());
}

TEST(Handles, ReportGoneAfterDestruction) {
    struct C : Component {};
    Engine e;
    GameObject* o = e.createObject("O");
    Handle<GameObject> ho = o->handle();
    Handle<C> hc = o->addComponent<C>()->handle<C>();
    Handle<Component> base = hc;
    EXPECT_EQ(ho.get(), o);
    o->destroyNow();
    // Gone at once, though the memory is released only at the end of the frame.
    EXPECT_TRUE(ho.gone());
    EXPECT_TRUE(hc.gone());
    EXPECT_TRUE(base.gone());
    e.frame(0.016f);
    EXPECT_TRUE(ho.weak().expired());
    Handle<GameObject> empty;
    EXPECT_TRUE(empty.gone());
}

TEST(Random, RangesAndSeeding) {
    Random::seed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Random::range(0, 1000));
    Random::seed(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::range(0, 1000), first[size_t(i)]);

    std::set<int> ints;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        ints.insert(v);
    }
    EXPECT_EQ(ints.size(), 3u);
    EXPECT_EQ(Random::range(3, 3), 3);

    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 200000 && !(sawLow && sawHigh); ++i) {
        float f = Random::range(0.f, 1.f);
        ASSERT_GE(f, 0.f);
        ASSERT_LE(f, 1.f);
        sawLow |= f < 0.001f;
        sawHigh |= f > 0.999f;
    }
    EXPECT_TRUE(sawLow && sawHigh);
}
