/*
 * Checks how engine frames drive the clocks, the routines (coroutines owned by a component) and
 * the delayed calls. Each test feeds chosen frame lengths to an Engine of its own, then compares a
 * counter, or a list of strings that the routines and calls append to, with the result expected
 * from those lengths. A routine runs inside startRoutine up to its first wait, and later frames
 * resume it from there. The routines write through references, so the locals they report into must
 * still exist at the last frame that resumes them.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/routines/routine.h"

using namespace engine;

namespace {
constexpr float kFrame = 1.f / 60.f;

// Gives routines an owner to be started on. It needs no behaviour of its own, because the tests
// act on it from outside by disabling, deactivating or destroying it.
struct Owner : Component {};

Routine waitGame(std::vector<std::string>& out, float s) {
    co_await waitSeconds(s);
    out.push_back("game");
}
Routine waitReal(std::vector<std::string>& out, float s) {
    co_await waitRealSeconds(s);
    out.push_back("real");
}
// Has no end of its own, so it runs until it is stopped. n becomes 1 inside startRoutine and then
// grows by one per resume, which lets a test read off how often it ran.
Routine counter(int& n) {
    for (;;) {
        ++n;
        co_await nextFrame();
    }
}
Routine inner(std::vector<std::string>& out) {
    out.push_back("inner start");
    co_await nextFrame();
    out.push_back("inner end");
}
Routine outer(std::vector<std::string>& out) {
    out.push_back("outer start");
    co_await inner(out);
    out.push_back("outer end");
}
// Finishes without suspending, so a parent awaiting it carries on within the same resume.
Routine quick(int& reached) {
    ++reached;
    co_return;
}
// One batch of children runs inside startRoutine and the other when a frame resumes the parent, so
// both ways of entering a routine are exercised.
Routine manyQuick(int count, int& reached) {
    for (int i = 0; i < count; ++i)
        co_await quick(reached);
    co_await nextFrame();
    for (int i = 0; i < count; ++i)
        co_await quick(reached);
}
// Waits first, so that the exception is thrown while a frame resumes the routine and not inside
// startRoutine.
Routine failing() {
    co_await nextFrame();
    throw std::runtime_error("boom");
}
} // namespace

TEST(Clocks, TimeScaleAndCappedFrameTime) {
    Engine e;
    int steps = 0;
    struct Stepper : Component {
        int* n;
        explicit Stepper(int& c) : n(&c) {}
        void physicsStep() override { ++*n; }
    };
    e.createObject("S")->addComponent<Stepper>(steps);
    e.frame(0.1f);
    // The physics step is 0.02 s, so 0.1 s of game time holds five.
    EXPECT_EQ(steps, 5);
    EXPECT_NEAR(e.time().gameTime, 0.1, 1e-6);

    // A long hitch counts only up to the cap for game time; real time keeps all of it.
    e.frame(2.0f);
    EXPECT_NEAR(e.time().gameTime, 0.1 + 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(e.time().realTime, 2.1, 1e-6);
    // The capped third of a second holds 16 steps and leaves about 0.0133 s, which is carried into
    // later frames.
    EXPECT_EQ(steps, 5 + 16);

    e.setTimeScale(0);
    steps = 0;
    e.frame(0.1f);
    EXPECT_EQ(steps, 0);
    // Scaled time stands still while the unscaled frame time still reports the full 0.1 s.
    EXPECT_EQ(e.time().deltaTime, 0.f);
    EXPECT_FLOAT_EQ(e.time().unscaledDeltaTime, 0.1f);
    e.setTimeScale(0.5f);
    e.frame(0.08f);
    // At half speed 0.08 s counts as 0.04 s. With the 0.0133 s carried over that makes 0.0533 s,
    // which is two steps.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(e.time().frameCount, 4);
}

TEST(Routines, TimeScaleZeroStopsGameTimeWaitsOnly) {
    Engine e;
    auto* o = e.createObject("O")->addComponent<Owner>();
    std::vector<std::string> out;
    o->startRoutine(waitGame(out, 0.2f));
    o->startRoutine(waitReal(out, 0.2f));
    e.setTimeScale(0);
    // Half a second of real time passes, well beyond the 0.2 s wait, while game time does not
    // move.
    for (int i = 0; i < 30; ++i)
        e.frame(kFrame);
    EXPECT_EQ(out, (std::vector<std::string>{"real"}));
    e.setTimeScale(1);
    // Eleven frames give 0.183 s of game time, just short of the 0.2 s wait.
    for (int i = 0; i < 11; ++i)
        e.frame(kFrame);
    EXPECT_EQ(out, (std::vector<std::string>{"real"}));
    // The twelfth frame lands on 0.2 s, where rounding may go either way, so a thirteenth settles
    // it.
    e.frame(kFrame);
    e.frame(kFrame);
    EXPECT_EQ(out, (std::vector<std::string>{"real", "game"}));
}

TEST(Routines, RunToFirstWaitAtOnceAndNestedRunInOrder) {
    Engine e;
    auto* o = e.createObject("O")->addComponent<Owner>();
    std::vector<std::string> out;
    o->startRoutine(outer(out));
    EXPECT_EQ(out, (std::vector<std::string>{"outer start", "inner start"}));
    e.frame(kFrame);
    // When the inner routine ends, the outer one continues in the same frame and does not wait for
    // another.
    EXPECT_EQ(out, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
    EXPECT_EQ(e.routines().runningCount(), 0u);
}

TEST(Routines, LongRunsOfSynchronousChildrenDoNotGrowTheStack) {
    Engine e;
    auto* o = e.createObject("O")->addComponent<Owner>();
    int reached = 0;
    // If each child that finished at once resumed its parent through a nested call, 200000 of them
    // would pile up that many stack frames.
    o->startRoutine(manyQuick(200000, reached));
    EXPECT_EQ(reached, 200000);
    e.frame(1.f / 60.f);
    EXPECT_EQ(reached, 400000);
}

TEST(Routines, StoppedWithOwnerButNotWithDisabledComponent) {
    Engine e;
    GameObject* obj = e.createObject("O");
    auto* o = obj->addComponent<Owner>();
    int n = 0;
    o->startRoutine(counter(n));
    e.frame(kFrame);
    EXPECT_EQ(n, 2);
    o->setEnabled(false);
    e.frame(kFrame);
    // Disabling the component leaves its routine running, whereas deactivating the whole object
    // below ends it.
    EXPECT_EQ(n, 3);
    obj->setActive(false);
    e.frame(kFrame);
    e.frame(kFrame);
    EXPECT_EQ(n, 3);
    obj->setActive(true);
    o->setEnabled(true);
    auto h = o->startRoutine(counter(n));
    EXPECT_TRUE(e.routines().isRunning(h));
    obj->destroyNow();
    e.frame(kFrame);
    // The new routine raised n to 4 inside startRoutine. Destroying the owner before the next
    // frame keeps it there.
    EXPECT_EQ(n, 4);
    EXPECT_FALSE(e.routines().isRunning(h));
    EXPECT_EQ(e.routines().runningCount(), 0u);
}

TEST(Routines, StopOneStopAllAndWaitUntil) {
    Engine e;
    auto* o = e.createObject("O")->addComponent<Owner>();
    int a = 0, b = 0;
    auto ha = o->startRoutine(counter(a));
    o->startRoutine(counter(b));
    o->stopRoutine(ha);
    e.frame(kFrame);
    // a got its 1 inside startRoutine and was stopped before any frame could resume it.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    o->stopAllRoutines();
    e.frame(kFrame);
    EXPECT_EQ(b, 2);

    bool flag = false, passed = false;
    // The state comes in as parameters because a coroutine keeps its parameters, but not the
    // captures of the lambda it was made from.
    auto waiter = [](bool& f, bool& p) -> Routine {
        co_await waitUntil([&f] { return f; });
        p = true;
    };
    o->startRoutine(waiter(flag, passed));
    e.frame(kFrame);
    EXPECT_FALSE(passed);
    flag = true;
    e.frame(kFrame);
    EXPECT_TRUE(passed);
}

TEST(Routines, FailureIsLoggedAndEndsTheRoutine) {
    log::Capture cap(log::Level::Error);
    Engine e;
    auto* o = e.createObject("O")->addComponent<Owner>();
    o->startRoutine(failing());
    e.frame(kFrame);
    // The exception does not leave frame(); it ends up in the log and the routine is dropped.
    EXPECT_TRUE(cap.contains("boom"));
    EXPECT_EQ(e.routines().runningCount(), 0u);
}

TEST(Routines, PhysicsStepWaitResumesAfterStep) {
    Engine e;
    auto* o = e.createObject("O")->addComponent<Owner>();
    int resumed = 0;
    auto stepper = [](int& r) -> Routine {
        for (;;) {
            co_await waitPhysicsStep();
            ++r;
        }
    };
    o->startRoutine(stepper(resumed));
    e.frame(0.01f);
    EXPECT_EQ(resumed, 0);
    e.frame(0.05f); // 0.06 s in all: three steps
    // The wait is taken up again after each step, so one long frame resumes the routine three
    // times.
    EXPECT_EQ(resumed, 3);
}

TEST(DelayedCalls, RunOnTheirClockAndSkipGoneTargets) {
    Engine e;
    std::vector<std::string> out;
    auto* o = e.createObject("O")->addComponent<Owner>();
    e.routines().delay(0.1f, Clock::Game, [&] { out.push_back("game"); });
    e.routines().delay(0.1f, Clock::Real, [&] { out.push_back("real"); });
    // Bound to the handle of a component that is destroyed before the call is due, so the call is
    // skipped.
    e.routines().delay(
        0.05f, Clock::Real, [&] { out.push_back("target"); }, o->handle());
    auto cancelled = e.routines().delay(0.01f, Clock::Real, [&] { out.push_back("cancelled"); });
    e.routines().cancel(cancelled);
    o->gameObject().destroyNow();
    e.setTimeScale(0);
    // Ten frames are 0.167 s of real time, enough for the real-time call. The seven after them
    // give 0.117 s of game time for the other.
    for (int i = 0; i < 10; ++i)
        e.frame(kFrame);
    EXPECT_EQ(out, (std::vector<std::string>{"real"}));
    e.setTimeScale(1);
    for (int i = 0; i < 7; ++i)
        e.frame(kFrame);
    EXPECT_EQ(out, (std::vector<std::string>{"real", "game"}));
}

namespace {
// Takes the tag and the wait by value, so both live in the coroutine while it is suspended.
Routine logAfter(std::vector<std::string>& out, std::string tag, WaitAwaiter wait) {
    co_await std::move(wait);
    out.push_back(std::move(tag));
}
} // namespace

TEST(Routines, DueRoutinesWakeInStartOrderWhateverTheyWaitFor) {
    Engine e;
    auto* o = e.createObject("O")->addComponent<Owner>();
    std::vector<std::string> out;
    bool ready = false;
    // Started in this order; all of them are due in the second frame.
    o->startRoutine(logAfter(out, "real", waitRealSeconds(0.01f)));
    o->startRoutine(logAfter(out, "until", waitUntil([&] { return ready; })));
    o->startRoutine(logAfter(out, "late game", waitSeconds(0.015f)));
    o->startRoutine(logAfter(out, "frame", nextFrame()));
    o->startRoutine(logAfter(out, "early game", waitSeconds(0.01f)));
    ready = true;
    e.frame(kFrame);
    // "late game" waits 0.015 s and "early game" 0.01 s, yet the late one comes first because it
    // was started first. The order of due times plays no part within a frame.
    EXPECT_EQ(out, (std::vector<std::string>{"real", "until", "late game", "frame", "early game"}));
}

TEST(Routines, AConditionSeesWhatEarlierRoutinesOfThePhaseDid) {
    Engine e;
    auto* o = e.createObject("O")->addComponent<Owner>();
    std::vector<std::string> out;
    bool flag = false;
    auto setter = [](bool& f) -> Routine {
        co_await nextFrame();
        f = true;
    };
    o->startRoutine(setter(flag));
    o->startRoutine(logAfter(out, "after", waitUntil([&] { return flag; })));
    e.frame(kFrame);
    // The condition is tested when its turn comes, after the setter has run, so the waiter passes
    // in the same frame.
    EXPECT_EQ(out, (std::vector<std::string>{"after"}));
}

TEST(Routines, StoppedWaitersLeaveTheirQueuesAndOthersStillWake) {
    Engine e;
    std::vector<std::string> out;
    std::vector<Owner*> owners;
    for (int i = 0; i < 6; ++i)
        owners.push_back(e.createObject(std::string("O").append(std::to_string(i)))->addComponent<Owner>());
    bool go = false;
    // One wait for each kind of queue, with a second game-time wait at the end for the owner that
    // gets destroyed.
    const WaitAwaiter waits[] = {waitSeconds(0.05f), waitRealSeconds(0.05f),
                                 nextFrame(),        waitUntil([&] { return go; }),
                                 waitPhysicsStep(),  waitSeconds(0.05f)};
    std::vector<RoutineHandle> handles;
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < 2; ++k)
            handles.push_back(owners[size_t(i)]->startRoutine(
                logAfter(out, std::to_string(i) + (k ? "b" : "a"), waits[i])));
    EXPECT_EQ(e.routines().runningCount(), 12u);
    // One of each pair stopped by handle, owner 5 destroyed with both of its routines.
    for (size_t i = 0; i < 10; i += 2)
        e.routines().stop(handles[i]);
    owners[5]->gameObject().destroy();
    go = true;
    e.frame(kFrame);
    EXPECT_EQ(e.routines().runningCount(), 3u); // 0b, 1b: not yet due; 4b: no physics step yet
    EXPECT_EQ(out, (std::vector<std::string>{"2b", "3b"}));
    for (int i = 0; i < 3; ++i)
        e.frame(kFrame);
    // The second frame brings game time to 0.033 s and with it the first physics step, which wakes
    // 4b. The 0.05 s waits follow once their time is reached.
    EXPECT_EQ(out, (std::vector<std::string>{"2b", "3b", "4b", "0b", "1b"}));
    EXPECT_EQ(e.routines().runningCount(), 0u);
}

TEST(Routines, WaitsFollowTheirOwnEnginesClock) {
    Engine a;
    Engine b; // constructed last, and far ahead
    for (int i = 0; i < 100; ++i)
        b.frame(0.1f);
    auto* o = a.createObject("O")->addComponent<Owner>();
    std::vector<std::string> out;
    o->startRoutine(waitGame(out, 1.f));
    int frames = 0;
    // The limit of 1000 frames ends the test if the wait follows the wrong clock and never
    // finishes.
    while (out.empty() && frames < 1000) {
        a.frame(0.1f);
        ++frames;
    }
    EXPECT_EQ(frames, 10);
}

TEST(DelayedCalls, RunInOrderAndCallsAddedByCallsWaitForTheNextPhase) {
    Engine e;
    std::vector<std::string> out;
    auto& r = e.routines();
    // Declared ahead of its call because the first call captures it by reference and reads the id
    // after it has been assigned below.
    DelayedCallId second = 0;
    r.delay(0.f, Clock::Real, [&] {
        out.push_back("first");
        r.cancel(second);
        r.delay(0.f, Clock::Game, [&] { out.push_back("added by a call"); });
    });
    second = r.delay(0.f, Clock::Game, [&] { out.push_back("cancelled by the first"); });
    r.delay(0.f, Clock::Game, [&] { out.push_back("third"); });
    auto starter = [](RoutineScheduler& s, std::vector<std::string>& o) -> Routine {
        co_await nextFrame();
        s.delay(0.f, Clock::Game, [&o] { o.push_back("added by a routine"); });
    };
    e.createObject("O")->addComponent<Owner>()->startRoutine(starter(r, out));
    e.frame(kFrame);
    // Calls on both clocks run in the order they were added, and a due call can still be cancelled
    // by an earlier one. The routine's call runs in this same frame, while the one added from
    // within a call has to wait.
    EXPECT_EQ(out, (std::vector<std::string>{"first", "third", "added by a routine"}));
    EXPECT_EQ(r.pendingCalls(), 1u);
    e.frame(kFrame);
    EXPECT_EQ(out.back(), "added by a call");
    EXPECT_EQ(r.pendingCalls(), 0u);
}
