// Handles to tweens and sequences: what TweenManager's factories return. A handle is a
// cheap shared reference; it stays safe to use after its tween has finished (every call
// on a finished tween does nothing, the queries report it inactive). Options are chained:
//
//   engine.tweens().move(t, {0, 3, 0}, 0.4f).ease(Ease::OutBack).delay(0.1f)
//       .onComplete([] { ... });
//
// Set a tween's options before it is added to a sequence: the sequence lays out its
// children from their delay, duration and loops when they are added.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tweens/ease.h"

namespace engine {

class GameObject;
class Transform;
class Component;
class TweenManager;
class Sequence;

namespace detail {
class TweenCore;
}

enum class LoopType : std::uint8_t {
    Restart, // each loop starts again from the start value
    Yoyo,    // every other loop plays backwards (ping-pong)
};

// How a rotation tween reads its end value (Euler angles, degrees).
enum class RotateMode {
    Shortest,     // turn to the end angles the short way round (each axis within 180 degrees)
    Full,         // turn through the given angles as written, so 0 -> 720 spins twice
    WorldAxisAdd, // add the given angles to the start rotation, around the world (parent) axes
    LocalAxisAdd, // add the given angles to the start rotation, around the object's own axes
};

// Controls and queries shared by tweens and sequences.
class TweenRef {
public:
    TweenRef() = default;

    // Stops the tween; with `complete` it first jumps to its end (and runs onComplete).
    void kill(bool complete = false);
    // Jumps to the end now and runs onComplete; an infinitely looping tween ends at the
    // end of its current loop. Tweens inside a sequence are driven by it: only kill() acts
    // on them.
    void complete();
    void pause();
    void play();

    // Not yet finished (neither completed nor killed).
    bool isActive() const;
    // Active and not paused (also while waiting for its delay).
    bool isPlaying() const;
    // Seconds played after the delay, over all loops so far.
    float elapsed() const;
    // Fraction of the whole run played, 0..1 (of the current loop for infinite loops).
    float progress() const;
    // Length of one loop in seconds (for a sequence, of its laid-out children).
    float duration() const;
    bool valid() const { return core_ != nullptr; }
    bool sameAs(const TweenRef& o) const { return core_ == o.core_; }

protected:
    explicit TweenRef(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    void setDelay(float seconds);
    void setEase(Ease ease);
    void setLoops(int count, LoopType type);
    void setRelative(bool on);
    void setClock(Clock clock);
    void setOnComplete(std::function<void()> f);
    void setOnUpdate(std::function<void()> f);
    void setTarget(const void* key, GameObject* object, Component* component);

    friend class TweenManager;
    friend class Sequence;
    std::shared_ptr<detail::TweenCore> core_;
};

// The chained options, returning the handle's own type.
template <class Self> class TweenOptions : public TweenRef {
public:
    using TweenRef::TweenRef;

    // Waits this long (on the tween's clock) before it starts; inside a sequence it shifts
    // the tween's place in it.
    Self& delay(float seconds) { return setDelay(seconds), self(); }
    // Default Ease::OutQuad. A sequence always runs its own time linearly.
    Self& ease(Ease e) { return setEase(e), self(); }
    // Plays `count` times in all (-1 = forever; inside a sequence -1 counts as 1).
    Self& loops(int count, LoopType type = LoopType::Restart) { return setLoops(count, type), self(); }
    // The end value is an offset from the start value read on the first step.
    Self& relative(bool on = true) { return setRelative(on), self(); }
    // Clock::Game (default) stops at time scale 0; Clock::Real runs on while the game is
    // paused. Tweens inside a sequence follow the sequence's clock.
    Self& clock(Clock c) { return setClock(c), self(); }
    Self& realTime() { return setClock(Clock::Real), self(); }
    // After the last loop (also on complete()/kill(true)); not on a plain kill.
    Self& onComplete(std::function<void()> f) { return setOnComplete(std::move(f)), self(); }
    // After every step that changed the tween's values.
    Self& onUpdate(std::function<void()> f) { return setOnUpdate(std::move(f)), self(); }
    // What killTweensOf() matches and whose destruction kills the tween. Transform tweens
    // target their transform already; give getter/setter tweens the widget they change,
    // or they keep running (and touching it) after it is gone.
    Self& target(GameObject& o) { return setTarget(&o, &o, nullptr), self(); }
    Self& target(Transform& t) { return setTarget(&t, &t.gameObject(), nullptr), self(); }
    Self& target(Component& c) { return setTarget(&c, &c.gameObject(), &c), self(); }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenOptions<Tween> {
public:
    Tween() = default;

private:
    friend class TweenManager;
    friend class Sequence;
    using TweenOptions<Tween>::TweenOptions;
};

// A timeline of tweens and callbacks, played as one tween. It owns its children: they are
// never stepped on their own, their clock and pause state are the sequence's, and they
// read their start values when the sequence first reaches them. Add everything before the
// sequence's first step; later additions are refused (and logged).
class Sequence : public TweenOptions<Sequence> {
public:
    Sequence() = default;

    // At the end of everything added so far.
    Sequence& append(const Tween& t);
    // At the start time of the item added last (runs together with it).
    Sequence& join(const Tween& t);
    // At `time` seconds from the sequence's start.
    Sequence& insert(float time, const Tween& t);
    // Waits `seconds` after everything added so far.
    Sequence& appendInterval(float seconds);
    // Called when the sequence's play head reaches the place, playing forwards (not while
    // a ping-pong loop plays backwards, nor for loops skipped by a very long step).
    Sequence& appendCallback(std::function<void()> f);
    Sequence& insertCallback(float time, std::function<void()> f);

    // A sequence can be added to another one.
    operator Tween() const { return Tween(core_); }

private:
    friend class TweenManager;
    using TweenOptions<Sequence>::TweenOptions;
    bool add(const Tween& t, double at);
};

} // namespace engine
