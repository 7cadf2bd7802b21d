#include <gtest/gtest.h>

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
