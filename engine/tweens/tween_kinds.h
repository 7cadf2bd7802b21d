// Internal to the tween facility: the kinds of tween (what a tween reads and writes).
#pragma once

#include <cmath>
#include <functional>

#include "engine/core/transform.h"
#include "engine/tweens/tween_core.h"

namespace engine::detail {

// Eased values may leave [0, 1] (back, elastic): the lerps do not clamp.
using mathf::lerp;
inline float addValue(float a, float b) {
    return a + b;
}
inline Vec2 addValue(Vec2 a, Vec2 b) {
    return a + b;
}
inline Vec3 addValue(Vec3 a, Vec3 b) {
    return a + b;
}
inline Color addValue(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// A value of type T read and written through an accessor (get() and set(T)).
template <class T, class Access> class ValueTween final : public TweenCore {
public:
    ValueTween(Access access, T end) : access_(std::move(access)), given_(end) {
        applyValue = [](TweenCore& c, float e) { static_cast<ValueTween&>(c).apply(e); };
        quietApply = Access::quiet; // only the engine's own code runs (see TweenCore::quietApply)
    }

    void begin() override {
        start_ = access_.get();
        end_ = relative ? addValue(start_, given_) : given_;
    }

private:
    void apply(float e) {
        // The end points are set as they are, not recomputed (start + (end - start) can
        // differ from end in the last bit).
        access_.set(e == 1.f ? end_ : e == 0.f ? start_ : lerp(start_, end_, e));
    }

private:
    Access access_;
    T start_{};
    T end_{};
    T given_;
};

struct WorldPosition {
    static constexpr bool quiet = true;
    Transform* t;
    Vec3 get() const { return t->position(); }
    void set(Vec3 v) const { t->setPosition(v); }
};
struct LocalPosition {
    static constexpr bool quiet = true;
    Transform* t;
    Vec3 get() const { return t->localPosition(); }
    void set(Vec3 v) const { t->setLocalPosition(v); }
};
struct LocalScale {
    static constexpr bool quiet = true;
    Transform* t;
    Vec3 get() const { return t->localScale(); }
    void set(Vec3 v) const { t->setLocalScale(v); }
};
struct AnchoredPosition {
    static constexpr bool quiet = true;
    Transform* t;
    Vec2 get() const { return t->anchoredPosition(); }
    void set(Vec2 v) const { t->setAnchoredPosition(v); }
};
// One component of a vector; the others are read fresh on every step so tweens on
// different axes of the same value can run together.
template <class Base, class V> struct Axis {
    static constexpr bool quiet = Base::quiet;
    Base base;
    float V::*axis;
    float get() const { return base.get().*axis; }
    void set(float v) const {
        V all = base.get();
        all.*axis = v;
        base.set(all);
    }
};
template <class T> struct Functions {
    static constexpr bool quiet = false;
    std::function<T()> getter;
    std::function<void(T)> setter;
    T get() const { return getter(); }
    void set(T v) const { setter(v); }
};
struct Alpha {
    static constexpr bool quiet = false;
    std::function<Color()> getter;
    std::function<void(Color)> setter;
    float get() const { return getter().a; }
    void set(float a) const {
        Color c = getter();
        c.a = a;
        setter(c);
    }
};

class RotateTween final : public TweenCore {
public:
    RotateTween(Transform& t, Vec3 angles, RotateMode mode, bool world)
        : t_(&t), given_(angles), mode_(mode), world_(world) {
        applyValue = [](TweenCore& c, float e) { static_cast<RotateTween&>(c).apply(e); };
        quietApply = true;
    }

    void begin() override {
        startRotation_ = world_ ? t_->rotation() : t_->localRotation();
        startAngles_ = startRotation_.toEuler();
        change_ = given_;
        if ((mode_ == RotateMode::Shortest || mode_ == RotateMode::Full) && !relative)
            change_ = given_ - startAngles_;
        if (mode_ == RotateMode::Shortest && !relative)
            change_ = {mathf::wrapAngle(change_.x), mathf::wrapAngle(change_.y), mathf::wrapAngle(change_.z)};
    }

private:
    void apply(float e) {
        Quat q;
        switch (mode_) {
        case RotateMode::Shortest:
        case RotateMode::Full:
            q = Quat::fromEuler(e == 1.f && !relative ? given_ : startAngles_ + change_ * e);
            break;
        case RotateMode::WorldAxisAdd:
            q = Quat::fromEuler(change_ * e) * startRotation_;
            break;
        case RotateMode::LocalAxisAdd:
            q = startRotation_ * Quat::fromEuler(change_ * e);
            break;
        }
        if (e == 0.f) q = startRotation_;
        if (world_)
            t_->setRotation(q);
        else
            t_->setLocalRotation(q);
    }

private:
    Transform* t_;
    Vec3 given_;
    RotateMode mode_;
    bool world_;
    Quat startRotation_{};
    Vec3 startAngles_{};
    Vec3 change_{};
};

class JumpTween final : public TweenCore {
public:
    JumpTween(Transform& t, Vec3 to, float power, int jumps)
        : t_(&t), given_(to), power_(power), jumps_(jumps) {
        applyValue = [](TweenCore& c, float e) { static_cast<JumpTween&>(c).apply(e); };
        quietApply = true;
    }

    void begin() override {
        start_ = t_->position();
        end_ = relative ? start_ + given_ : given_;
    }

private:
    void apply(float e) {
        if (e == 1.f) return t_->setPosition(end_);
        Vec3 p = lerp(start_, end_, e);
        // One parabola per hop, 0 at both ends of it and `power` at its middle.
        float phase = e * float(jumps_ < 1 ? 1 : jumps_);
        float f = phase - std::floor(phase);
        p.y += power_ * 4.f * f * (1.f - f);
        t_->setPosition(p);
    }

private:
    Transform* t_;
    Vec3 given_;
    float power_;
    int jumps_;
    Vec3 start_{};
    Vec3 end_{};
};

} // namespace engine::detail
