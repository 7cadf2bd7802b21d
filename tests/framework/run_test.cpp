// The state a game run owns: what one run changes is gone in the next, nested runs set the
// outer one aside, and the random source is the run's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/signal.h"
#include "framework/run/run.h"

namespace {

Tesk::RunLocal<int> counter{5};
Tesk::RunLocal<std::vector<std::string>> names;
Tesk::RunLocal<engine::Signal<int>> changed;

// Reaches other run values while its run's values go, as listeners that unsubscribe do.
struct Unsubscriber {
    ~Unsubscriber() {
        changed.clear();
        counter += 1;
    }
};
Tesk::RunLocal<std::shared_ptr<Unsubscriber>> unsubscriber;

} // namespace

TEST(Run, WhatARunChangesIsGoneInTheNextAndNestedRunsSetTheOuterAside) {
    int heard = 0;
    {
        Tesk::Run first;
        EXPECT_EQ(counter, 5);
        counter = 7;
        ++counter;
        names.push_back("first");
        changed.add([&heard](int v) { heard += v; });
        {
            Tesk::Run inner;
            EXPECT_EQ(counter, 5);
            EXPECT_TRUE(names.empty());
            changed.invoke(1);
            EXPECT_EQ(heard, 0);
            counter = 100;
        }
        EXPECT_EQ(counter, 8);
        EXPECT_EQ(*names, std::vector<std::string>{"first"});
        changed.invoke(2);
        EXPECT_EQ(heard, 2);
    }
    Tesk::Run second;
    EXPECT_EQ(counter, 5);
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(changed.empty());
}

TEST(Run, ValuesReachedWhileTheRunEndsAreSafe) {
    {
        Tesk::Run run;
        changed.add([](int) {});
        unsubscriber = std::make_shared<Unsubscriber>();
        // Made last, so it goes first and reaches values that are still there.
        (void)unsubscriber.current();
    }
    {
        Tesk::Run run;
        // Made first this time: it goes last, after the values it reaches.
        unsubscriber = std::make_shared<Unsubscriber>();
        counter = 1;
        changed.add([](int) {});
    }
    Tesk::Run next;
    EXPECT_EQ(counter, 5);
    EXPECT_TRUE(changed.empty());
}

TEST(Run, TheRandomSourceIsTheRunsOwn) {
    auto draws = [] {
        std::vector<int> out;
        for (int i = 0; i < 8; ++i)
            out.push_back(engine::Random::range(0, 1000000));
        return out;
    };
    engine::Random::seed(42);
    const std::vector<int> outside = draws();
    engine::Random::seed(42);
    std::vector<int> first, second;
    {
        Tesk::Run run;
        engine::Random::seed(9);
        first = draws();
    }
    {
        Tesk::Run run;
        engine::Random::seed(9);
        second = draws();
    }
    EXPECT_EQ(first, second);
    // The runs drew nothing from the source outside them.
    EXPECT_EQ(draws(), outside);
}
