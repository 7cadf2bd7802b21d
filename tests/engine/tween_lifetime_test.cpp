/*
 * Checks when tweens end early: killed by target, lost with a destroyed object or component, or
 * killed, completed and started from callbacks while the manager is stepping its list. Tweens step
 * in the order they were made, and several tests depend on that to act on a tween that is still to
 * come in the same frame. Objects destroyed by destroy() keep their memory until the end of the
 * frame, so the tests run further frames after it to show that no getter or setter runs on them
 * again. The fixture steps in quarter seconds, which makes a one-second tween four frames long.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/tweens/tween_manager.h"

using namespace engine;

namespace {

// Stands in for a widget with a colour.
class Tint : public Component {
public:
    Color color = Color::white();
};

struct TweenLifetimes : ::testing::Test {
    Engine e;
    // Bound from the engine above, so the order of these two members matters.
    TweenManager& tw = e.tweens();

    void frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i)
            e.frame(dt);
    }
    // The manager cannot see which object the two lambdas use, so the target is named explicitly.
    // Kills by target and the clean-up after a destroyed component both depend on it, as the
    // lambdas hold a raw pointer.
    Tween tintTo(Tint* tint, Color to, float duration) {
        return tw.to([tint] { return tint->color; }, [tint](Color c) { tint->color = c; }, to, duration)
            .target(*tint);
    }
};

} // namespace

TEST_F(TweenLifetimes, KillTweensOfMatchesTheExactTarget) {
    GameObject* a = e.createObject("A");
    GameObject* b = e.createObject("B");
    Tint* tint = a->addComponent<Tint>();
    int tintDone = 0;
    Tween moveA = tw.moveX(a->transform(), 5, 1);
    Tween scaleA = tw.scale(a->transform(), 2.f, 1);
    Tween moveB = tw.moveX(b->transform(), 5, 1);
    Tween fade = tintTo(tint, Color::black(), 1).onComplete([&] { ++tintDone; });
    float v = 0;
    // This targets the object itself, which counts as a different target from its transform or
    // from a component on it.
    Tween onObject = tw.to([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f).target(*a);
    frames(1);

    EXPECT_TRUE(tw.isTweening(a->transform()));
    // Two tweens have A's transform as target, the move and the scale. The fade on A's component
    // and the tween on A itself keep running.
    EXPECT_EQ(tw.killTweensOf(a->transform()), 2);
    EXPECT_FALSE(moveA.isActive());
    EXPECT_FALSE(scaleA.isActive());
    EXPECT_FALSE(tw.isTweening(a->transform()));
    EXPECT_TRUE(moveB.isActive());
    EXPECT_TRUE(fade.isActive());

    // With true the tween is first brought to its end value and its completion callback runs, here
    // after one frame of four.
    EXPECT_EQ(tw.killTweensOf(*tint, true), 1);
    EXPECT_EQ(tint->color, Color::black());
    EXPECT_EQ(tintDone, 1);
    EXPECT_EQ(tw.killTweensOf(*a), 1);
    EXPECT_FALSE(onObject.isActive());
    // The move of B is what remains.
    EXPECT_EQ(tw.activeCount(), 1u);
}

TEST_F(TweenLifetimes, KillingATargetInsideASequenceLeavesTheRestRunning) {
    GameObject* a = e.createObject("A");
    float v = 0;
    Sequence s = tw.sequence();
    // The sequence lasts one second with or without its first child. After the kill at 0.5 s the
    // joined tween still reaches 1 at the planned time, and y stays where the kill left it.
    s.append(tw.moveY(a->transform(), 4, 1))
        .join(tw.to([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f).ease(Ease::Linear));
    frames(2);
    const float y = a->transform().position().y;
    EXPECT_EQ(tw.killTweensOf(a->transform()), 1);
    frames(2);
    EXPECT_EQ(a->transform().position().y, y);
    EXPECT_EQ(v, 1.f);
    EXPECT_FALSE(s.isActive()); // completed on time
}

TEST_F(TweenLifetimes, DestroyingTheTargetObjectKillsItsTweens) {
    GameObject* parent = e.createObject("P");
    GameObject* child = e.createObject("C", &parent->transform());
    Tint* tint = child->addComponent<Tint>();
    bool completed = false;
    int tintUpdates = 0;
    Tween move = tw.move(child->transform(), {3, 3, 0}, 1).onComplete([&] { completed = true; });
    Tween fade = tintTo(tint, Color::clear(), 1).onUpdate([&] { ++tintUpdates; });
    float v = 0;
    // The sequence has no target of its own. It loses the child that scales the destroyed object
    // but survives, and plays the tween of the local float to its end.
    Sequence s = tw.sequence();
    s.append(tw.scale(child->transform(), 3.f, 1))
        .join(tw.to([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f));
    // A tween still in its delay has to go too, or it would wake up five seconds later on an
    // object that no longer exists.
    Tween later = tw.moveX(child->transform(), 9, 1).delay(5); // not started yet
    frames(1);
    const int updatesBefore = tintUpdates;

    parent->destroy(); // the whole tree goes at the end of this frame
    frames(1);
    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(fade.isActive());
    EXPECT_FALSE(later.isActive());
    EXPECT_TRUE(s.isActive());
    // Memory of the destroyed objects is gone now; stepping on must not touch it (ASan).
    const int updatesAtDeath = tintUpdates;
    frames(4);
    // Destruction happens at the end of the frame, so the fade may step once more in the frame
    // that follows the request, but no more than that.
    EXPECT_LE(updatesAtDeath, updatesBefore + 1);
    EXPECT_EQ(tintUpdates, updatesAtDeath);
    // Losing the target is a plain kill: the completion callback does not run.
    EXPECT_FALSE(completed);
    EXPECT_EQ(v, 1.f);
    EXPECT_FALSE(s.isActive());
    EXPECT_EQ(tw.activeCount(), 0u);
}

TEST_F(TweenLifetimes, DestroyedComponentTargetKillsItsTween) {
    GameObject* o = e.createObject("O");
    Tint* tint = o->addComponent<Tint>();
    Tween fade = tintTo(tint, Color::clear(), 1);
    frames(1);
    o->destroyComponent(*tint);
    frames(3); // the component's memory is released at the end of the first of these
    EXPECT_FALSE(fade.isActive());
}

TEST_F(TweenLifetimes, ObjectDestroyedByACallbackMidStepIsNotTouchedAgain) {
    GameObject* a = e.createObject("A");
    GameObject* b = e.createObject("B");
    int bUpdates = 0;
    tw.moveX(a->transform(), 1, 1).onUpdate([&] {
        // Nulling the pointer keeps the later updates of this tween from destroying B a second
        // time.
        if (b) b->destroyNow();
        b = nullptr;
    });
    // Made after A's tween, so it steps after it. B is already destroyed when its turn comes in
    // the first frame, and the update count stays at 0.
    Tween onB = tw.moveX(b->transform(), 1, 1).onUpdate([&] { ++bUpdates; });
    frames(3);
    EXPECT_EQ(bUpdates, 0);
    EXPECT_FALSE(onB.isActive());
}

TEST_F(TweenLifetimes, CallbacksMayKillAndStartTweensWhileTheyStep) {
    Transform& t1 = e.createObject("1")->transform();
    Transform& t2 = e.createObject("2")->transform();
    Transform& t3 = e.createObject("3")->transform();
    // The handles are declared before the tweens are made because the callbacks capture them by
    // reference, some of them to act on their own tween.
    Tween later, started, self, completesItself;
    int laterUpdates = 0, selfCompleted = 0, completions = 0;

    tw.moveX(t1, 1, 1).onUpdate([&] {
        later.kill(); // further down the list, not stepped yet this frame
        // The handle becomes valid with the first assignment and stays so, which limits this to
        // one new tween however often the update runs.
        if (!started.valid()) started = tw.moveX(t3, 1, 1).ease(Ease::Linear);
    });
    later = tw.moveX(t2, 1, 1).onUpdate([&] { ++laterUpdates; });
    // The kill comes during the tween's own step; it must stop there without counting as
    // completed.
    self = tw.moveY(t2, 1, 1).onUpdate([&] { self.kill(); }).onComplete([&] { ++selfCompleted; });
    // Completing from its own update takes y straight to 2 in the first frame and runs the
    // completion callback once.
    completesItself = tw.moveY(t3, 2, 1).onUpdate([&] { completesItself.complete(); }).onComplete([&] {
        ++completions;
        completesItself.kill(); // finished already: nothing
    });

    frames(1);
    EXPECT_EQ(laterUpdates, 0);
    EXPECT_FALSE(later.isActive());
    EXPECT_FALSE(self.isActive());
    EXPECT_EQ(selfCompleted, 0);
    EXPECT_EQ(t3.position().y, 2.f);
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(started.isActive());
    EXPECT_EQ(t3.position().x, 0.f); // started during the step: first steps next frame
    frames(1);
    EXPECT_FLOAT_EQ(t3.position().x, 0.25f);
}

TEST_F(TweenLifetimes, SequenceCallbacksMayKillOrCompleteTheirSequence) {
    Transform& t = e.createObject("A")->transform();
    Sequence killed = tw.sequence();
    // The callback sits at 0.25 s, just when the first move ends. Killing there keeps the second
    // move from starting, so y stays 0 although the time for it passes.
    killed.append(tw.moveX(t, 1, 0.25f)).appendCallback([&] { killed.kill(); }).append(tw.moveY(t, 1, 0.25f));
    frames(3);
    EXPECT_EQ(t.position().x, 1.f);
    EXPECT_EQ(t.position().y, 0.f);
    EXPECT_FALSE(killed.isActive());

    Transform& u = e.createObject("B")->transform();
    int done = 0, afterCallback = 0;
    Sequence completed = tw.sequence();
    // The callback at time 0 completes the sequence from inside. The rest of the timeline is
    // played out in that one frame: both later callbacks run, the move lands on 1, and the
    // completion callback runs once.
    completed.appendCallback([&] { completed.complete(); })
        .appendCallback([&] { ++afterCallback; })
        .append(tw.moveX(u, 1, 1))
        .appendCallback([&] { ++afterCallback; })
        .onComplete([&] { ++done; });
    frames(1);
    EXPECT_EQ(u.position().x, 1.f);
    EXPECT_EQ(afterCallback, 2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(completed.isActive());
}

TEST_F(TweenLifetimes, ChainingFromOnCompleteAndKillAllFromACallback) {
    Transform& t = e.createObject("A")->transform();
    Tween second;
    // The follow-up starts from the completion callback at 0.5 s and reads 2 as its start. One
    // frame later half of its 0.5 s is over, so x is 1.
    tw.moveX(t, 2, 0.5f).onComplete([&] { second = tw.moveX(t, 0, 0.5f).ease(Ease::Linear); });
    frames(2);
    EXPECT_EQ(t.position().x, 2.f);
    frames(1);
    EXPECT_FLOAT_EQ(t.position().x, 1.f);

    Transform& u = e.createObject("B")->transform();
    Tween other = tw.moveY(u, 5, 1);
    // The callback clears the list that is being stepped, including the tween it belongs to.
    tw.moveY(t, 5, 1).onUpdate([&] { tw.killAll(); });
    frames(1);
    EXPECT_EQ(tw.activeCount(), 0u);
    EXPECT_FALSE(other.isActive());
    EXPECT_FALSE(second.isActive());
}

namespace {
// Destroys its victim in its update, then starts tweens on it in the same frame.
class TweensTheDead : public Component {
public:
    GameObject* victim = nullptr;
    Tween move, fade;

protected:
    void update() override {
        if (!victim) return;
        // Looked up while the victim is still alive, since the tween made below needs the pointer.
        Tint* tint = victim->getComponent<Tint>();
        victim->destroyNow(); // memory stays until the end of this frame, then goes
        // The transform can still be reached in this frame, so the call itself is valid; the
        // manager has to notice that the target is dead and return a killed tween.
        move = engine().tweens().moveX(victim->transform(), 1, 1);
        fade =
            engine()
                .tweens()
                .to([tint] { return tint->color; }, [tint](Color c) { tint->color = c; }, Color::clear(), 1)
                .target(*tint);
        // From the next frame on the pointer would lead to freed memory, so the update must return
        // early.
        victim = nullptr;
    }
};
} // namespace

TEST_F(TweenLifetimes, TweenOfAnAlreadyDestroyedObjectIsBornKilled) {
    GameObject* o = e.createObject("O");
    o->addComponent<Tint>();
    auto* c = e.createObject("Killer")->addComponent<TweensTheDead>();
    c->victim = o;
    frames(3);
    // A valid handle that is not active: a tween was made, but it never ran.
    EXPECT_TRUE(c->move.valid());
    EXPECT_FALSE(c->move.isActive());
    EXPECT_FALSE(c->fade.isActive());
    EXPECT_EQ(tw.activeCount(), 0u);
}

TEST_F(TweenLifetimes, KillingByTargetActsOnTheOutermostMatchFirst) {
    // The child is made before its sequence, and both have the same target: completing
    // the sequence plays the child to its end, and counts once.
    GameObject* a = e.createObject("A");
    Tween child = tw.moveX(a->transform(), 5, 1);
    Sequence s = tw.sequence().target(a->transform());
    s.append(child);
    GameObject* b = e.createObject("B");
    Tween other = tw.moveX(b->transform(), 5, 1);
    frames(1);
    // Two tweens match, yet the result is 1: completing the sequence finishes its child along with
    // it, and nothing is left to count for the child.
    EXPECT_EQ(tw.killTweensOf(a->transform(), true), 1);
    EXPECT_EQ(a->transform().position().x, 5.f);
    EXPECT_FALSE(child.isActive());
    EXPECT_FALSE(tw.isTweening(a->transform()));
    EXPECT_TRUE(tw.isTweening(b->transform()));
    frames(4);
    EXPECT_FALSE(tw.isTweening(b->transform())); // finished on its own
    EXPECT_EQ(tw.killTweensOf(b->transform()), 0);
}
