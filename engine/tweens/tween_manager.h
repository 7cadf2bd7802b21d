// Tweens: values changed smoothly over time, stepped once per frame by the engine's tween
// phase. One TweenManager per Engine (`engine.tweens()`); its factories start a tween and
// return a handle for chaining options (see tween.h):
//
//   auto& tw = engine.tweens();
//   tw.move(obj->transform(), {2, 0, 0}, 0.5f).ease(Ease::InOutSine);
//   tw.scale(obj->transform(), 1.2f, 0.15f).loops(2, LoopType::Yoyo);
//   tw.to([&] { return bar; }, [&](float v) { bar = v; }, 1.f, 0.3f).realTime();
//   Sequence s = tw.sequence();
//   s.append(tw.moveY(t, 3, 0.2f)).join(tw.fade(getColor, setColor, 0, 0.2f))
//       .appendInterval(0.1f).appendCallback([] { ... });
//
// Timing rules:
// - A tween's first step is in the tween phase of the frame after the one it was started
//   in (a tween started between frames steps in the next frame). That step reads its start
//   values (after its delay: a delayed tween reads them when the delay is over) and
//   already advances by that frame's time. So a tween changes nothing in the frame that
//   made it, and it reads the values other code set up in that frame.
// - Clock::Game tweens advance by the frame's game time (nothing at time scale 0);
//   Clock::Real ones by the real frame time.
// - On completion the end value is set exactly, whatever the ease; then onComplete runs.
// - Callbacks (onComplete, onUpdate, sequence callbacks) may start, kill or complete any
//   tween, themselves included; a tween started from a callback steps from the next frame.
//
// Lifetimes: a tween with a target is killed, without callbacks, as soon as its target
// object is destroyed (a destroyed target component: before its next step), so it never
// touches a dead object; a tween made for an already destroyed target is born killed.
// Transform tweens target their transform. Getter/setter tweens have no target unless
// given one with `.target(...)`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/tweens/tween.h"

namespace engine {
namespace detail {
class SlotPool;
}

class Engine;
class GameObject;

class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // --- transforms (end values in world space unless "Local")
    Tween move(Transform& t, Vec3 to, float duration);
    Tween moveX(Transform& t, float to, float duration);
    Tween moveY(Transform& t, float to, float duration);
    Tween moveZ(Transform& t, float to, float duration);
    Tween moveLocal(Transform& t, Vec3 to, float duration);
    Tween moveLocalX(Transform& t, float to, float duration);
    Tween moveLocalY(Transform& t, float to, float duration);
    Tween moveLocalZ(Transform& t, float to, float duration);
    // Local scale.
    Tween scale(Transform& t, Vec3 to, float duration);
    Tween scale(Transform& t, float uniform, float duration);
    // Euler angles in degrees. With relative(), Shortest and Full turn by exactly the given
    // angles; the Add modes always add them.
    Tween rotate(Transform& t, Vec3 to, float duration, RotateMode mode = RotateMode::Shortest);
    Tween rotateLocal(Transform& t, Vec3 to, float duration, RotateMode mode = RotateMode::Shortest);
    // World position to `to`, hopping `jumps` times with arcs `power` high in y; the ease
    // shapes the whole path.
    Tween jump(Transform& t, Vec3 to, float power, int jumps, float duration);
    // Anchored position of a rectangle (RectTransform).
    Tween anchorPos(Transform& t, Vec2 to, float duration);
    Tween anchorPosX(Transform& t, float to, float duration);
    Tween anchorPosY(Transform& t, float to, float duration);

    // --- any value, through a getter and a setter (colours, slider values, ...)
    Tween to(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    Tween to(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
    Tween to(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
    Tween to(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    // Only the alpha of a colour; the other channels are read fresh on every step.
    Tween fade(std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration);

    // An empty sequence; fill it before the next frame (see Sequence).
    Sequence sequence();

    // --- by target (matched exactly: a transform, a component and an object are three
    // different targets). Tweens inside sequences with this target stop touching it; the
    // sequences go on. Returns how many were killed.
    int killTweensOf(const GameObject& target, bool complete = false) { return killByKey(&target, complete); }
    int killTweensOf(const Transform& target, bool complete = false) { return killByKey(&target, complete); }
    int killTweensOf(const Component& target, bool complete = false) { return killByKey(&target, complete); }
    bool isTweening(const GameObject& target) const { return tweeningKey(&target); }
    bool isTweening(const Transform& target) const { return tweeningKey(&target); }
    bool isTweening(const Component& target) const { return tweeningKey(&target); }
    int killAll(bool complete = false);

    // --- engine hooks
    // The tween phase of a frame.
    void step();
    void onObjectDestroyed(GameObject& object);
    // Running tweens and sequences (not counting the tweens inside sequences).
    size_t activeCount() const;

private:
    friend class TweenRef;
    friend class Sequence;
    friend class detail::TweenCore;

    Tween start(std::shared_ptr<detail::TweenCore> core, Transform* target);
    // The step of every top-level tween; LoadAhead: loading the next ones' memory ahead.
    template <bool LoadAhead> void stepAll(std::int64_t frame, double gameDelta, double realDelta);
    // A top-level tween's step at `p` seconds after its delay (p >= 0), the general way.
    void stepPlayed(detail::TweenCore& c, double p);
    void advance(detail::TweenCore& c, double p, bool force);
    void kill(detail::TweenCore& c, bool complete);
    void complete(detail::TweenCore& c);
    void retarget(detail::TweenCore& c, const void* key, GameObject* object, Component* component);
    void released(detail::TweenCore& c);
    void index(detail::TweenCore& c);
    void unindex(detail::TweenCore& c);
    int killByKey(const void* key, bool complete);
    bool tweeningKey(const void* key) const { return byKey_.contains(key); }

    Engine& engine_;
    std::shared_ptr<detail::SlotPool> pool_;                 // where the cores live
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_; // top level, in start order
    // Beside each of tweens_: the target's transform as of the tween's last general step, only
    // for loading it ahead (a stale one costs nothing but that load), so a steady step does not
    // read the core's other line to find it.
    std::vector<const void*> targetsAhead_;
    // Unfinished tweens (in sequences too) by target key and by target object: the first of
    // a list linked through the tweens.
    std::unordered_map<const void*, detail::TweenCore*> byKey_;
    std::unordered_map<const GameObject*, detail::TweenCore*> byObject_;
    std::uint64_t serial_ = 0;
    bool dirty_ = false; // finished or adopted entries to drop
};

} // namespace engine
