/*
 * Checks single tweens: when start values are read, which clock they follow, how delay, loops,
 * pause, complete and kill act, and what the ready-made move, scale, rotate, jump, anchor and fade
 * tweens do to an object. A tween is created with its end value, adjusted by chained calls, and
 * reads its start value on its first step, after the delay. Frames of fixed length then drive it,
 * and the tests compare the object after them. Where a table of cases is used, each case gets its
 * own engine, so that times and tweens do not mix.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tweens/tween_manager.h"

using namespace engine;

namespace {

struct Tweens : ::testing::Test {
    Engine e;
    TweenManager& tw = e.tweens();
    GameObject* obj = e.createObject("A");
    Transform& t = obj->transform();

    // Quarter seconds are exact in binary, so times add up exactly.
    void frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i)
            e.frame(dt);
    }
};

// Starts a tween from inside its update on the first frame, then moves the object.
class StartsTweenInUpdate : public Component {
public:
    Tween tween;

protected:
    void update() override {
        // The update runs in each frame, but the tween is to be made once; a handle that has been
        // assigned stays valid even after its tween has ended.
        if (tween.valid()) return;
        tween = engine().tweens().moveX(transform(), 10.f, 1.f).ease(Ease::Linear);
        transform().setPosition({5, 0, 0}); // after the tween was made: its start value
    }
};

} // namespace

TEST_F(Tweens, StartValuesAreReadOnTheFirstStep) {
    tw.moveX(t, 10.f, 1.f).ease(Ease::Linear);
    t.setPosition({2, 0, 0}); // changed after creation, before the first step
    frames(1);
    EXPECT_FLOAT_EQ(t.position().x, 4.f); // 2 + (10 - 2) * 0.25
}

TEST_F(Tweens, FirstStepIsOnTheFrameAfterTheOneThatStartedIt) {
    auto* c = obj->addComponent<StartsTweenInUpdate>();
    frames(1);
    // Stops here if no tween was made, since the checks below would say nothing.
    ASSERT_TRUE(c->tween.isActive());
    EXPECT_FLOAT_EQ(t.position().x, 5.f); // untouched in the frame that made it
    EXPECT_FLOAT_EQ(c->tween.elapsed(), 0.f);
    frames(1);
    EXPECT_FLOAT_EQ(t.position().x, 6.25f); // 5 + 5 * 0.25: already advanced by that frame
    // The tween has played one quarter second after two frames, so three more complete it.
    frames(3);
    EXPECT_FLOAT_EQ(t.position().x, 10.f);
    EXPECT_FALSE(c->tween.isActive());
}

TEST_F(Tweens, GameTimeTweensFreezeAtTimeScaleZeroWhileRealTimeOnesRun) {
    GameObject* other = e.createObject("B");
    Tween game = tw.moveX(t, 1.f, 1.f).ease(Ease::Linear);
    Tween real = tw.moveX(other->transform(), 1.f, 1.f).ease(Ease::Linear).realTime();
    frames(1);
    e.setTimeScale(0);
    frames(2);
    EXPECT_FLOAT_EQ(t.position().x, 0.25f);
    // One normal frame and two frozen ones make 0.75 s of real time, while the other tween stays
    // at its first 0.25 s.
    EXPECT_FLOAT_EQ(other->transform().position().x, 0.75f);
    frames(2);
    EXPECT_FALSE(real.isActive());
    EXPECT_EQ(other->transform().position().x, 1.f);
    EXPECT_TRUE(game.isActive());
    EXPECT_FLOAT_EQ(game.elapsed(), 0.25f);
    e.setTimeScale(2);
    // 0.125 s at double speed is 0.25 s of game time, which takes the tween from 0.25 to 0.5: it
    // continues where it froze.
    frames(1, 0.125f);
    EXPECT_FLOAT_EQ(t.position().x, 0.5f);
}

TEST_F(Tweens, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    bool done = false;
    Tween tween = tw.moveX(t, 10.f, 1.f).ease(Ease::Linear).delay(0.5f).onComplete([&] { done = true; });
    frames(1);
    // Waiting counts as playing, but the delay is not part of the elapsed time.
    EXPECT_TRUE(tween.isPlaying());
    EXPECT_FLOAT_EQ(tween.elapsed(), 0.f);
    t.setPosition({6, 0, 0}); // during the delay
    frames(1);
    EXPECT_FLOAT_EQ(t.position().x, 6.f); // delay just over: starts from 6, no time left
    // Half a second from the start value of 6: 6 + (10 - 6) * 0.5 = 8. The position of 0 from
    // before the delay plays no part.
    frames(2);
    EXPECT_FLOAT_EQ(t.position().x, 8.f);
    EXPECT_FLOAT_EQ(tween.progress(), 0.5f);
    frames(2);
    EXPECT_TRUE(done);
    EXPECT_EQ(t.position().x, 10.f);
}

TEST_F(Tweens, RelativeEndValuesAreOffsetsFromTheStart) {
    t.setLocalPosition({1, 2, 3});
    t.setLocalScale({2, 2, 2});
    float v = 5;
    // Each end value is added to the start: (1, 2, 3) + (1, -1, 0) for the position, 2 + 0.5 on
    // each axis for the scale, and 5 - 2 = 3 for the float.
    tw.moveLocal(t, {1, -1, 0}, 0.5f).relative();
    tw.scale(t, 0.5f, 0.5f).relative();
    tw.to([&] { return v; }, [&](float x) { v = x; }, -2.f, 0.5f).relative();
    frames(2);
    EXPECT_EQ(t.localPosition(), (Vec3{2, 1, 3}));
    EXPECT_EQ(t.localScale(), (Vec3{2.5f, 2.5f, 2.5f}));
    EXPECT_EQ(v, 3.f);
}

TEST_F(Tweens, LoopsRestartPingPongAndForever) {
    struct Case {
        const char* name;
        // A negative count means endless.
        int loops;
        LoopType type;
        // In restart mode the frame on a loop boundary already shows the next loop's start, so 0
        // appears where 1 might be expected; ping-pong passes through 1 there. The finite cases
        // have one value more than they need, to show that the end value holds.
        std::vector<float> expected; // x after each quarter second, linear ease, 0.5 s a loop
    } cases[] = {
        {"restart", 3, LoopType::Restart, {0.5f, 0.f, 0.5f, 0.f, 0.5f, 1.f, 1.f}},
        {"yoyo", 2, LoopType::Yoyo, {0.5f, 1.f, 0.5f, 0.f, 0.f}},
        {"yoyo three", 3, LoopType::Yoyo, {0.5f, 1.f, 0.5f, 0.f, 0.5f, 1.f, 1.f}},
        {"forever", -1, LoopType::Yoyo, {0.5f, 1.f, 0.5f, 0.f, 0.5f, 1.f, 0.5f, 0.f, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine local;
        Transform& lt = local.createObject("o")->transform();
        int completed = 0;
        Tween tween =
            local.tweens().moveX(lt, 1.f, 0.5f).ease(Ease::Linear).loops(c.loops, c.type).onComplete([&] {
                ++completed;
            });
        for (size_t i = 0; i < c.expected.size(); ++i) {
            local.frame(0.25f);
            EXPECT_FLOAT_EQ(lt.position().x, c.expected[i]) << "after frame " << i + 1;
        }
        if (c.loops < 0) {
            EXPECT_TRUE(tween.isActive());
            EXPECT_EQ(completed, 0);
        } else {
            EXPECT_FALSE(tween.isActive());
            EXPECT_EQ(completed, 1);
        }
    }
}

// A tween that has played undisturbed is changed between two frames: the change holds from
// its next step on.
TEST_F(Tweens, ChangesToARunningTweenHoldFromTheNextStep) {
    // An empty component whose one use is to be a target that can be destroyed while the object
    // lives on.
    struct Mark : Component {};
    using Change = std::function<void(Engine&, Tween&, GameObject&, int& updates)>;
    struct Case {
        const char* name;
        Change change;
        std::vector<float> expected; // x after each later quarter second (linear, 1 s a loop)
        bool activeAfter;
        // Adds up over the loops but leaves out the delay. In the case of the longer delay, 0.5 s
        // had been played when a delay of 1 s was set. That time counts towards the delay, so two
        // frames use up the rest, x drops back to its start of 0, and the third frame gives 0.25.
        float elapsedAfter; // seconds played when the last of those frames is over
        // Stays 0 in the cases that leave it out.
        int updates = 0;
    } cases[] = {
        {"nothing", [](Engine&, Tween&, GameObject&, int&) {}, {0.75f, 1.f, 0.75f}, true, 1.25f},
        {"pause", [](Engine&, Tween& w, GameObject&, int&) { w.pause(); }, {0.5f, 0.5f}, true, 0.5f},
        {"one loop left",
         [](Engine&, Tween& w, GameObject&, int&) { w.loops(1); },
         {0.75f, 1.f, 1.f},
         false,
         1.f},
        {"longer delay",
         [](Engine&, Tween& w, GameObject&, int&) { w.delay(1.f); },
         {0.5f, 0.f, 0.25f},
         true,
         0.25f},
        {"on update",
         [](Engine&, Tween& w, GameObject&, int& n) { w.onUpdate([&n] { ++n; }); },
         {0.75f, 1.f, 0.75f},
         true,
         1.25f,
         3},
        {"real time while frozen",
         [](Engine& engine, Tween& w, GameObject&, int&) {
             // Game time would now hold the tween at 0.5; switching it to real time lets it go on
             // at the same pace.
             engine.setTimeScale(0);
             w.realTime();
         },
         {0.75f, 1.f},
         true,
         1.f},
        {"complete", [](Engine&, Tween& w, GameObject&, int&) { w.complete(); }, {1.f, 1.f}, false, 1.f},
        {"kill", [](Engine&, Tween& w, GameObject&, int&) { w.kill(); }, {0.5f, 0.5f}, false, 0.5f},
        {"component target destroyed",
         [](Engine&, Tween& w, GameObject& o, int&) {
             auto* m = o.addComponent<Mark>();
             // The new target replaces the transform as the thing the tween's life hangs on.
             // Destroying the component ends the tween at once, although the object it moves is
             // still there.
             w.target(*m);
             o.destroyComponent(*m);
         },
         {0.5f, 0.5f},
         false,
         0.5f},
        // Its memory goes at the end of the frame: the tween steps once more, then never
        // touches it again.
        {"object destroyed", [](Engine&, Tween&, GameObject& o, int&) { o.destroy(); }, {}, false, 0.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine local;
        GameObject* o = local.createObject("o");
        Tween tween =
            local.tweens().moveX(o->transform(), 1.f, 1.f).ease(Ease::Linear).loops(-1, LoopType::Yoyo);
        local.frame(0.25f);
        local.frame(0.25f);
        // The shared starting point of the cases: half way through the first loop.
        ASSERT_FLOAT_EQ(o->transform().position().x, 0.5f);
        int updates = 0;
        c.change(local, tween, *o, updates);
        for (float x : c.expected) {
            local.frame(0.25f);
            EXPECT_FLOAT_EQ(o->transform().position().x, x);
        }
        // The object's memory is gone after the first of these frames, so this case lists no
        // positions and the loop above never reads them. The tween handle may still be asked.
        if (c.expected.empty())
            for (int i = 0; i < 3; ++i)
                local.frame(0.25f);
        EXPECT_EQ(tween.isActive(), c.activeAfter);
        EXPECT_FLOAT_EQ(tween.elapsed(), c.elapsedAfter);
        EXPECT_EQ(updates, c.updates);
    }
}

TEST_F(Tweens, CompleteKillPauseAndPlay) {
    int completed = 0;
    Tween a = tw.moveX(t, 3.f, 1.f).onComplete([&] { ++completed; });
    frames(1);
    a.pause();
    EXPECT_TRUE(a.isActive());
    EXPECT_FALSE(a.isPlaying());
    // The default ease is not linear, so the value is noted here and compared instead of being
    // worked out.
    const float paused = t.position().x;
    frames(2);
    EXPECT_EQ(t.position().x, paused);
    a.play();
    frames(1);
    EXPECT_GT(t.position().x, paused);
    a.complete();
    // Completing acts at once, without waiting for a frame.
    EXPECT_EQ(t.position().x, 3.f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(a.isActive());
    a.complete(); // finished: nothing happens
    // Asking for completion on a finished tween must not run the callback a second time.
    a.kill(true);
    EXPECT_EQ(completed, 1);

    // A plain kill leaves the value where it is and runs no callback; kill(true) first
    // completes, also for a tween that has not stepped yet.
    GameObject* b = e.createObject("B");
    int bDone = 0;
    Tween killed = tw.moveY(b->transform(), 4.f, 1.f).onComplete([&] { ++bDone; });
    frames(1);
    const float y = b->transform().position().y;
    killed.kill();
    frames(1);
    EXPECT_EQ(b->transform().position().y, y);
    EXPECT_EQ(bDone, 0);
    // No frame runs between making this tween and ending it, yet the end value is written and the
    // callback runs.
    tw.moveY(b->transform(), 7.f, 1.f).onComplete([&] { ++bDone; }).kill(true);
    EXPECT_EQ(b->transform().position().y, 7.f);
    EXPECT_EQ(bDone, 1);
}

TEST_F(Tweens, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    Tween tween = tw.moveX(t, 2.f, 1.f).loops(-1, LoopType::Restart);
    frames(5); // in the second loop
    // An endless tween has no last loop, so complete() goes to the end of the one being played,
    // here to 2 after 1.25 s.
    tween.complete();
    EXPECT_EQ(t.position().x, 2.f);
    EXPECT_FALSE(tween.isActive());
}

TEST_F(Tweens, PerAxisTweensOfOneValueRunTogether) {
    tw.moveX(t, 4.f, 1.f).ease(Ease::Linear);
    tw.moveY(t, -4.f, 0.5f).ease(Ease::Linear);
    // Both tweens write the same position, each its own axis. After 0.5 s x is half way to 4 and y
    // has finished at -4; neither overwrites the other.
    frames(2);
    EXPECT_FLOAT_EQ(t.position().x, 2.f);
    EXPECT_FLOAT_EQ(t.position().y, -4.f);

    GameObject* ui = e.createObject("Panel");
    Transform& r = ui->rectTransform();
    r.setAnchoredPosition({10, 20});
    tw.anchorPosY(r, 0.f, 0.5f);
    // Delay and duration add up to 0.75 s, three frames. The tween of y ends one frame earlier,
    // and its 0 must survive the last step of x.
    tw.anchorPosX(r, 30.f, 0.5f).delay(0.25f);
    frames(3);
    EXPECT_EQ(r.anchoredPosition(), (Vec2{30, 0}));
    tw.anchorPos(r, {-5, 5}, 0.25f);
    frames(1);
    EXPECT_EQ(r.anchoredPosition(), (Vec2{-5, 5}));
}

TEST_F(Tweens, FadeChangesOnlyAlpha) {
    Color c{1, 1, 1, 1};
    auto get = [&] { return c; };
    auto set = [&](Color v) { c = v; };
    // Made before the fade, so it steps first in each frame. That order lets the fade have the
    // last word on alpha.
    tw.to(get, set, Color{0, 0, 0, 0.5f}, 0.5f).delay(0.5f).ease(Ease::Linear);
    tw.fade(get, set, 0.f, 1.f).ease(Ease::Linear);
    frames(2);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    frames(1);
    // Both run: the colour tween sets all channels, then the fade sets its alpha.
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.25f);
    frames(1);
    // On this frame the colour tween ends with its alpha of 0.5, and the fade then writes 0 over
    // it.
    EXPECT_EQ(c, (Color{0, 0, 0, 0}));
}

TEST_F(Tweens, RotateModes) {
    struct Case {
        const char* name;
        RotateMode mode;
        float startZ, endZ;
        bool relative;
        // The early sample is what tells the modes apart. A tween from 0 to 720 is at angle 0 at
        // the half and at the end, just like one that does not turn, but at an eighth it has to
        // show 90. From 10 to 350, the short way turns by -20 and gives 10 - 2.5 = 7.5, while the
        // long way turns by 340 and gives 10 + 42.5 = 52.5.
        float atEighth, atHalf; // z angles (mod 360), linear ease over 1 s
    } cases[] = {
        {"shortest crosses zero", RotateMode::Shortest, 10, 350, false, 7.5f, 0},
        {"shortest ignores full turns", RotateMode::Shortest, 0, 720, false, 0, 0},
        {"full turns as written", RotateMode::Full, 0, 720, false, 90, 0},
        {"full the long way", RotateMode::Full, 10, 350, false, 52.5f, 180},
        {"relative turns by the amount", RotateMode::Shortest, 30, 270, true, 63.75f, 165},
        {"world add", RotateMode::WorldAxisAdd, 0, 720, false, 90, 0},
        {"local add", RotateMode::LocalAxisAdd, 20, -360, false, 335, 200},
    };
    // Wrapping the difference makes 359.999 and 0 count as equal.
    auto near = [](float a, float b) { return std::fabs(mathf::wrapAngle(a - b)) < 1e-2f; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine local;
        Transform& lt = local.createObject("o")->transform();
        lt.setEulerAngles({0, 0, c.startZ});
        local.tweens().rotate(lt, {0, 0, c.endZ}, 1.f, c.mode).relative(c.relative).ease(Ease::Linear);
        local.frame(0.125f);
        EXPECT_TRUE(near(lt.eulerAngles().z, c.atEighth)) << lt.eulerAngles().z;
        for (int i = 0; i < 3; ++i)
            local.frame(0.125f);
        EXPECT_TRUE(near(lt.eulerAngles().z, c.atHalf)) << lt.eulerAngles().z;
        for (int i = 0; i < 4; ++i)
            local.frame(0.125f);
        // The add modes and relative tweens treat the given angle as an amount to turn by, so 30
        // with 270 ends at 300. The others treat it as the angle to reach.
        const float end =
            c.mode == RotateMode::WorldAxisAdd || c.mode == RotateMode::LocalAxisAdd || c.relative
                ? c.startZ + c.endZ
                : c.endZ;
        EXPECT_TRUE(near(lt.eulerAngles().z, end)) << lt.eulerAngles().z;
    }
}

TEST_F(Tweens, AddModesTurnAroundWorldOrOwnAxes) {
    // Tipped 90 degrees about x, then a quarter turn about z is added: around the world's
    // z the object's x axis swings to world y; around its own z (now pointing along world
    // -y) it swings to world +z.
    auto xAxisAfter = [](RotateMode mode) {
        Engine local;
        Transform& lt = local.createObject("o")->transform();
        lt.setEulerAngles({90, 0, 0});
        // The tween is as long as the single frame that follows, so its end rotation is what gets
        // read.
        local.tweens().rotate(lt, {0, 0, 90}, 0.25f, mode);
        local.frame(0.25f);
        return lt.rotation().rotate({1, 0, 0});
    };
    const Vec3 world = xAxisAfter(RotateMode::WorldAxisAdd);
    const Vec3 own = xAxisAfter(RotateMode::LocalAxisAdd);
    EXPECT_NEAR(world.x, 0, 1e-5f);
    EXPECT_NEAR(world.y, 1, 1e-5f);
    EXPECT_NEAR(world.z, 0, 1e-5f);
    EXPECT_NEAR(own.x, 0, 1e-5f);
    EXPECT_NEAR(own.y, 0, 1e-5f);
    EXPECT_NEAR(own.z, 1, 1e-5f);
}

TEST_F(Tweens, JumpHopsInArcsAndLandsExactly) {
    t.setPosition({0, 1, 0});
    tw.jump(t, {4, 1, 0}, 2.f, 2, 1.f).ease(Ease::Linear);
    // Two hops of 0.5 s each. A hop is a parabola with its peak of 2 in the middle: a quarter of
    // the way through it has 4 * 0.25 * 0.75 = 0.75 of the height, which is 1.5 above the ground
    // line at y = 1.
    const Vec3 expected[] = {{0.5f, 1.f + 2.f * 0.75f, 0},
                             {1, 3, 0},
                             {1.5f, 2.5f, 0},
                             {2, 1, 0},
                             {2.5f, 2.5f, 0},
                             {3, 3, 0},
                             {3.5f, 2.5f, 0},
                             {4, 1, 0}};
    for (const Vec3& p : expected) {
        frames(1, 0.125f);
        EXPECT_NEAR(t.position().x, p.x, 1e-5f);
        EXPECT_NEAR(t.position().y, p.y, 1e-5f);
    }
    EXPECT_EQ(t.position(), (Vec3{4, 1, 0}));
    EXPECT_EQ(tw.activeCount(), 0u);
}

TEST_F(Tweens, LocalMovesFollowTheParent) {
    GameObject* parent = e.createObject("P");
    parent->transform().setPosition({10, 0, 0});
    GameObject* child = e.createObject("C", &parent->transform());
    tw.moveLocal(child->transform(), {1, 1, 0}, 0.25f);
    // The local move writes all three axes, z = 0 among them. This one was made later and so steps
    // later, and its 5 is what stays.
    tw.moveZ(child->transform(), 5.f, 0.25f);
    frames(1);
    EXPECT_EQ(child->transform().localPosition().x, 1.f);
    // Local x of 1 under a parent at 10.
    EXPECT_EQ(child->transform().position().x, 11.f);
    EXPECT_EQ(child->transform().position().z, 5.f);
}

TEST_F(Tweens, HandlesOutliveTheEngine) {
    Tween kept;
    {
        Engine local;
        kept = local.tweens().moveX(local.createObject("o")->transform(), 1.f, 1.f);
        local.frame(0.25f);
    }
    // The engine and its tweens are gone, so the handle has to answer without reaching into them.
    // The calls after this, the chained setters included, have to do nothing.
    EXPECT_FALSE(kept.isActive());
    kept.complete();
    kept.kill(true);
    kept.ease(Ease::InBack).onComplete([] {});
    SUCCEED();
}
