// A particle effect: emits particles at a rate for a duration (or endlessly when looping),
// each with a start lifetime, size, speed and colour, moving in a random direction from
// where the effect stood when it was emitted. Simulated on game time with the effect's own
// seeded random source, so an effect plays the same way every time. Draws each particle as a
// square, or as its sprite when one is set.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

// A value drawn uniformly in [min, max] for each particle; one number means a constant.
struct FloatRange {
    float min = 0, max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float v) : min(v), max(v) {}
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleSettings {
    float duration = 1;          // seconds of emission per cycle
    bool looping = true;         // cycles again after `duration`
    FloatRange startLifetime{1}; // seconds
    float emissionRate = 10;     // particles per second
    FloatRange startSize{0.1f};  // world units (a square's side)
    FloatRange startSpeed{1};    // world units per second
    Color startColor = Color::white();
    bool fadeOut = false; // alpha goes to 0 over each particle's life
    Vec2 gravity{};       // world units per second squared
    int maxParticles = 1000;
    bool playOnAwake = true;
    std::uint32_t seed = 1;
    Sprite sprite; // invalid: squares of startColor
};

struct Particle {
    Vec2 position; // world
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    Color color = Color::white();
};

class ParticleEffect : public WorldDrawable {
public:
    ParticleEffect() = default;
    explicit ParticleEffect(ParticleSettings settings) : settings_(std::move(settings)) {}

    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }

    // Starts a cycle from its beginning with the seed (nothing when already playing).
    void play();
    // Stops emitting; live particles run out unless `clearParticles`.
    void stop(bool clearParticles = false);
    // Removes every live particle.
    void clear() { particles_.clear(); }

    // Played and not stopped, emitting or with particles left.
    bool isPlaying() const { return playing_ && (emitting() || !particles_.empty()); }
    bool isEmitting() const { return playing_ && emitting(); }
    // Seconds into the current cycle.
    float time() const { return float(cycleTime_); }
    size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Particles emitted since play().
    std::int64_t emittedCount() const { return emitted_; }

    void draw(const WorldToScreen& view, DrawList& out) const override;
    std::string typeName() const override { return "ParticleEffect"; }
    void dump(DumpWriter& w) const override;

protected:
    void onEnabled() override;
    void update() override;

private:
    // With slack for frame steps that add up to a hair under the duration.
    bool emitting() const { return settings_.looping || cycleTime_ + 1e-6 < double(settings_.duration); }
    float sample(FloatRange r);
    void emit(Vec2 origin, float age);
    void simulate(Particle& p, float dt) const;

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    std::mt19937 rng_{1};
    bool playing_ = false;
    bool awakePlayed_ = false;
    double cycleTime_ = 0;
    double owed_ = 0; // particles due but not yet emitted (fraction)
    std::int64_t emitted_ = 0;
};

} // namespace engine
