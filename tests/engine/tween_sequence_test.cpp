/*
 * Checks the timeline of a sequence: where appended, joined and inserted pieces start, when
 * callbacks run, and how loops, delay and real time apply to the whole. A tween given to a
 * sequence stops being stepped by the manager on its own and follows the sequence's time instead.
 * The tests add their pieces first, then run frames and compare one object's position after each.
 * Adding has to be finished before the first step, and the last test shows that late or doubled
 * additions are refused with an error in the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tweens/tween_manager.h"

using namespace engine;

namespace {

struct TweenSequences : ::testing::Test {
    Engine e;
    TweenManager& tw = e.tweens();
    // The object that the helpers below move. It needs the engine, which is why it is declared
    // after it.
    Transform& t = e.createObject("A")->transform();

    void frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i)
            e.frame(dt);
    }
    // Linear easing makes the expected positions plain fractions of the time played.
    Tween linearX(float to, float duration) { return tw.moveX(t, to, duration).ease(Ease::Linear); }
    Tween linearY(float to, float duration) { return tw.moveY(t, to, duration).ease(Ease::Linear); }
};

} // namespace

TEST_F(TweenSequences, AppendJoinIntervalAndCallbackTiming) {
    // -1 stands for not called yet, as game time does not go below 0 here.
    double calledAt = -1, doneAt = -1;
    Sequence s = tw.sequence();
    s.append(linearX(1, 1))     // 0 .. 1
        .join(linearY(1, 0.5f)) // 0 .. 0.5, with the move above
        .appendInterval(0.5f)   // 1 .. 1.5
        .appendCallback([&] { calledAt = e.time().gameTime; })
        .append(linearX(3, 1)) // 1.5 .. 2.5, starting from where the first move ended
        .onComplete([&] { doneAt = e.time().gameTime; });
    // The joined tween adds nothing, being shorter than the move it runs beside: 1 + 0.5 + 1 =
    // 2.5.
    EXPECT_FLOAT_EQ(s.duration(), 2.5f);
    EXPECT_EQ(tw.activeCount(), 1u); // the children belong to the sequence

    frames(2);
    EXPECT_FLOAT_EQ(t.position().x, 0.5f);
    EXPECT_FLOAT_EQ(t.position().y, 1.f);
    frames(2);
    EXPECT_FLOAT_EQ(t.position().x, 1.f);
    EXPECT_EQ(calledAt, -1);
    frames(2);
    EXPECT_EQ(calledAt, 1.5);
    EXPECT_FLOAT_EQ(t.position().x, 1.f);
    frames(2);
    // At 2 s the last move is half over: 1 + (3 - 1) * 0.5 = 2.
    EXPECT_FLOAT_EQ(t.position().x, 2.f);
    EXPECT_TRUE(s.isActive());
    frames(2);
    EXPECT_EQ(t.position().x, 3.f);
    EXPECT_EQ(doneAt, 2.5);
    EXPECT_FALSE(s.isActive());
    EXPECT_EQ(tw.activeCount(), 0u);
}

TEST_F(TweenSequences, InsertAtTimesAndCallbacksInTimeOrder) {
    std::vector<std::string> calls;
    Sequence s = tw.sequence();
    s.insert(0.5f, linearX(2, 0.5f))
        .join(linearY(2, 0.5f)) // joins the insert at 0.5
        .insertCallback(1.f, [&] { calls.push_back("end"); })
        .insertCallback(0.25f, [&] { calls.push_back("quarter"); })
        .insert(0, tw.scale(t, 2.f, 0.25f).ease(Ease::Linear))
        .insertCallback(0, [&] { calls.push_back("start"); });
    frames(1);
    EXPECT_EQ(t.localScale().x, 2.f);
    // Callbacks run by their time on the timeline and not in the order they were added: the one at
    // 0 was added last and runs first.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "quarter"}));
    frames(1);
    // At 0.5 s the two inserted moves are just beginning, so the position has not changed yet.
    EXPECT_EQ(t.position(), (Vec3{0, 0, 0}));
    frames(1);
    EXPECT_EQ(t.position(), (Vec3{1, 1, 0}));
    frames(1);
    EXPECT_EQ(t.position(), (Vec3{2, 2, 0}));
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "quarter", "end"}));
    EXPECT_FALSE(s.isActive());
}

TEST_F(TweenSequences, RestartLoopsRewindChildrenAndRepeatCallbacks) {
    int atStart = 0, atEnd = 0, childDone = 0;
    Sequence s = tw.sequence();
    s.appendCallback([&] { ++atStart; })
        .append(linearX(1, 0.5f).onComplete([&] { ++childDone; }))
        .appendCallback([&] { ++atEnd; })
        .loops(2);
    // Each loop takes two frames. The second frame falls on the boundary, where the new loop has
    // already rewound the child, so 0 shows there and not 1. The last loop has no successor and
    // stays at 1.
    const float expected[] = {0.5f, 0.f, 0.5f, 1.f};
    for (float x : expected) {
        frames(1);
        EXPECT_FLOAT_EQ(t.position().x, x);
    }
    EXPECT_EQ(atStart, 2);
    EXPECT_EQ(atEnd, 2);
    // The child's own completion callback runs once in each loop.
    EXPECT_EQ(childDone, 2);
    EXPECT_FALSE(s.isActive());
}

TEST_F(TweenSequences, PingPongLoopsPlayTheTimelineBackwards) {
    Sequence s = tw.sequence();
    s.append(linearX(1, 0.5f)).append(linearY(1, 0.5f)).loops(2, LoopType::Yoyo);
    // The way back undoes the pieces in reverse order: y returns to 0 first, then x.
    const Vec2 expected[] = {{0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}, {1, 0.5f}, {1, 0}, {0.5f, 0}, {0, 0}};
    for (const Vec2& p : expected) {
        frames(1);
        EXPECT_FLOAT_EQ(t.position().x, p.x);
        EXPECT_FLOAT_EQ(t.position().y, p.y);
    }
    EXPECT_FALSE(s.isActive());
}

TEST_F(TweenSequences, NestedSequenceRunsBackwardsInsideAPingPong) {
    Sequence inner = tw.sequence();
    inner.append(linearX(1, 0.5f)).append(linearX(2, 0.5f));
    Sequence outer = tw.sequence();
    outer.append(inner).append(linearY(1, 0.5f)).loops(2, LoopType::Yoyo);
    // Forward takes six frames, four for the inner sequence and two for y. Backward, x holds at 2
    // until y is down again, then the inner sequence runs through 1.5, 1 and 0.5 to 0.
    const float xs[] = {0.5f, 1, 1.5f, 2, 2, 2, 2, 2, 1.5f, 1, 0.5f, 0};
    const float ys[] = {0, 0, 0, 0, 0.5f, 1, 0.5f, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < std::size(xs); ++i) {
        frames(1);
        EXPECT_FLOAT_EQ(t.position().x, xs[i]) << "frame " << i + 1;
        EXPECT_FLOAT_EQ(t.position().y, ys[i]) << "frame " << i + 1;
    }
    EXPECT_FALSE(outer.isActive());
    EXPECT_FALSE(inner.isActive());
}

TEST_F(TweenSequences, EndlessSequenceKeepsLoopingUntilKilled) {
    int loops = 0;
    Sequence s = tw.sequence();
    s.append(linearX(1, 0.5f)).appendCallback([&] { ++loops; }).loops(-1);
    frames(40);
    // 40 frames of 0.25 s are 10 s, and a loop lasts 0.5 s: 20 loops.
    EXPECT_EQ(loops, 20);
    EXPECT_TRUE(s.isActive());
    s.kill();
    frames(2);
    EXPECT_EQ(loops, 20);
    EXPECT_EQ(tw.activeCount(), 0u);
}

TEST_F(TweenSequences, DelayAndRealTimeApplyToTheWholeSequence) {
    Sequence s = tw.sequence();
    s.append(linearX(1, 0.5f)).delay(0.25f).realTime();
    e.setTimeScale(0);
    // Game time stands still, but the sequence runs on real time: 0.5 s less the delay of 0.25 s
    // leaves half of the move.
    frames(2);
    EXPECT_FLOAT_EQ(t.position().x, 0.5f);
    frames(1);
    EXPECT_EQ(t.position().x, 1.f);
}

TEST_F(TweenSequences, RefusesTweensThatAlreadyRunOrBelongElsewhere) {
    // Collects the error lines, one for each refused addition, so they can be counted below.
    log::Capture logs(log::Level::Error);
    Tween running = linearY(1, 1);
    frames(1);
    Sequence a = tw.sequence();
    a.append(running); // has stepped on its own already
    Tween shared = linearX(1, 1);
    Sequence b = tw.sequence();
    a.append(shared);
    b.append(shared); // already in a
    a.append(a);      // itself
    EXPECT_EQ(logs.lines().size(), 3u);
    // The shared tween is the one addition that was accepted, which gives a second here and
    // nothing in the other sequence.
    EXPECT_FLOAT_EQ(a.duration(), 1.f);
    EXPECT_FLOAT_EQ(b.duration(), 0.f);
    frames(1);
    a.append(linearX(5, 1)); // started
    EXPECT_EQ(logs.lines().size(), 4u);
    // Being refused does not harm a tween: it goes on running by itself.
    EXPECT_TRUE(running.isActive());
}
