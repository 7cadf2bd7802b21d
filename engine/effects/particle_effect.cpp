/*
 * Each frame with time in it moves the living particles, removes the expired ones, then emits
 * those that have fallen due. The emission rate adds to a fractional debt in owed_, and each whole
 * unit pays for one emit() call, aged by the time since its due moment, so spacing doesn't depend
 * on the frame rate. play() resets the clock, debt and generator but leaves particles of an
 * earlier run alive.
 */
#include "engine/effects/particle_effect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

void ParticleEffect::onEnabled() {
    // The flag keeps a later re-enable from starting the effect again.
    if (settings_.playOnAwake && !awakePlayed_) {
        awakePlayed_ = true;
        play();
    }
}

void ParticleEffect::play() {
    if (isPlaying()) return;
    playing_ = true;
    cycleTime_ = 0;
    owed_ = 0;
    emitted_ = 0;
    rng_.seed(settings_.seed);
}

void ParticleEffect::stop(bool clearParticles) {
    playing_ = false;
    if (clearParticles) clear();
}

float ParticleEffect::sample(FloatRange r) {
    // Covers constant and reversed ranges, and takes no number from the generator.
    if (!(r.max > r.min)) return r.min;
    // From the generator's raw output, whose sequence the standard fixes, so an effect plays
    // alike with every standard library.
    const float t = float(rng_() >> 8) / 16777216.f;
    return r.min + (r.max - r.min) * t;
}

void ParticleEffect::simulate(Particle& p, float dt) const {
    // Velocity comes first, so this step's gravity already counts in the move.
    p.velocity += settings_.gravity * dt;
    p.position += p.velocity * dt;
    p.age += dt;
}

void ParticleEffect::emit(Vec2 origin, float age) {
    // At the limit the due particle is dropped, not postponed: update() has already taken it off
    // owed_.
    if (int(particles_.size()) >= settings_.maxParticles) return;
    Particle p;
    const float angle = sample(FloatRange{0.f, 2.f * std::numbers::pi_v<float>});
    const float speed = sample(settings_.startSpeed);
    p.position = origin;
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    p.lifetime = sample(settings_.startLifetime);
    p.size = sample(settings_.startSize);
    p.color = settings_.startColor;
    ++emitted_;
    // Emitted part-way through the frame: it has already lived for the rest of it.
    simulate(p, age);
    if (p.age < p.lifetime) particles_.push_back(p);
}

void ParticleEffect::update() {
    const float dt = engine().time().deltaTime;
    if (dt <= 0) return;
    // Done before emission, because emit() itself advances a new particle to the end of the frame.
    for (auto& p : particles_)
        simulate(p, dt);
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_ || !emitting()) return;
    const Vec2 origin = transform().position().xy();
    const double rate = double(std::max(0.f, settings_.emissionRate));
    // Emission covers [start, end) of this frame, cut at the cycle's end when not looping.
    const double start = cycleTime_;
    double end = start + double(dt);
    if (!settings_.looping) end = std::min(end, double(settings_.duration));
    owed_ += (end - start) * rate;
    // Slack for rounding, so duration × rate particles come out, not one fewer.
    constexpr double kSlack = 1e-6;
    while (rate > 0 && owed_ + kSlack >= 1) {
        owed_ -= 1;
        // At rate 10, a 0.25 s frame from time 0 owes 2.5: particles fall due at 0.1 and 0.2, get
        // ages 0.15 and 0.05, and 0.5 is carried over.
        const double emittedAt = end - std::max(0.0, owed_) / rate;
        emit(origin, float(start + double(dt) - emittedAt));
    }
    double next = cycleTime_ + double(dt);
    const double duration = double(settings_.duration);
    // Looping keeps the overshoot, so 1.05 with duration 1 becomes 0.05; otherwise the clock rests
    // at the duration.
    if (settings_.looping)
        cycleTime_ = duration > 0 ? std::fmod(next, duration) : 0.0;
    else
        cycleTime_ = std::min(next, duration);
}

void ParticleEffect::draw(const WorldToScreen& view, DrawList& out) const {
    const SpriteData* sprite = engine().sprites().get(settings_.sprite);
    for (const Particle& p : particles_) {
        const float side = p.size * view.pixelsPerUnit;
        const Vec2 at = view.point(p.position);
        DrawItem item;
        item.kind = sprite ? DrawItem::SpriteQuad : DrawItem::SolidRect;
        item.sprite = settings_.sprite;
        item.dest = {at.x - side / 2, at.y - side / 2, side, side};
        item.pivot = at;
        item.color = p.color;
        // At age 0.5 of lifetime 2, the particle's alpha is multiplied by 0.75.
        if (settings_.fadeOut && p.lifetime > 0) item.color.a *= 1.f - mathf::clamp01(p.age / p.lifetime);
        out.items.push_back(std::move(item));
    }
}

void ParticleEffect::dump(DumpWriter& w) const {
    w.set("playing", isPlaying());
    w.set("particles", int(particles_.size()));
    w.set("time", time());
}

} // namespace engine
