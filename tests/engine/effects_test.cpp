/*
 * Runs particle effects and lightning bolts through engine frames and compares their counts,
 * positions and shapes with values worked out from their settings. Time moves through
 * Engine::frame(), and the tests read the result back from particles() and points(). The particle
 * tests start from one shared group of settings and change the looping flag or the seed where
 * needed. Drawing is tested by calling draw() directly with a view made of centre, pixels per unit
 * and screen size, so neither a camera nor a Screen module is needed.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/effects/lightning_bolt.h"
#include "engine/effects/particle_effect.h"

namespace {

using engine::LightningBolt;
using engine::ParticleEffect;
using engine::ParticleSettings;
using engine::Vec3;

// Ten particles per second for one second, without looping, makes ten in all. Each lives 0.5 s, so
// the last is gone by 1.5 s. The speed is a range: a particle moves at between 1 and 2 units per
// second.
ParticleSettings burstOfTen() {
    ParticleSettings s;
    s.duration = 1;
    s.looping = false;
    s.emissionRate = 10;
    s.startLifetime = 0.5f;
    s.startSpeed = {1, 2};
    s.startColor = {1, 0.5f, 0, 1};
    return s;
}

// The parameter is the frame step in seconds.
class EmissionStepTest : public testing::TestWithParam<float> {};

TEST_P(EmissionStepTest, EmitsRateTimesDurationThenStopsAndRunsOut) {
    const float step = GetParam();
    engine::Engine e;
    auto* fx = e.createObject("Sparks")->addComponent<ParticleEffect>(burstOfTen());
    EXPECT_TRUE(fx->isPlaying()) << "plays on awake";
    double t = 0;
    // The small margin keeps a rounding error in t from adding one more frame when t ends up just
    // short of the target.
    while (t + 1e-6 < 0.5) {
        e.frame(step);
        t += double(step);
    }
    // The loop may run past 0.5 s, hence the tolerance of one. With a step of 0.07 it takes eight
    // frames to 0.56 s, where 5.6 particles are due.
    EXPECT_NEAR(double(fx->emittedCount()), 5.0, 1.0);
    while (t + 1e-6 < 1.0) {
        e.frame(step);
        t += double(step);
    }
    EXPECT_EQ(fx->emittedCount(), 10) << "whatever the frame step";
    EXPECT_FALSE(fx->isEmitting());
    EXPECT_TRUE(fx->isPlaying()) << "particles are still alive";
    // 1.6 s lies beyond the last possible death at 1.5 s, so nothing may be left by then.
    while (t + 1e-6 < 1.6) {
        e.frame(step);
        t += double(step);
    }
    EXPECT_EQ(fx->emittedCount(), 10);
    EXPECT_EQ(fx->particleCount(), 0u);
    EXPECT_FALSE(fx->isPlaying());
}

// At 1/60 s a frame owes a sixth of a particle, so fractions must carry over between frames. At
// 0.25 s it owes two and a half. A step of 0.07 does not divide the duration and overshoots it, to
// 1.05 s, where the count must still be ten.
INSTANTIATE_TEST_SUITE_P(Steps, EmissionStepTest, testing::Values(0.1f, 0.07f, 0.25f, 1.f / 60.f));

TEST(Effects, ParticlesMoveOutwardAndAgeOnGameTime) {
    engine::Engine e;
    auto* obj = e.createObject("Sparks");
    obj->transform().setPosition({3, 4, 0});
    auto* fx = obj->addComponent<ParticleEffect>(burstOfTen());
    e.frame(0.2f);
    ASSERT_EQ(fx->particleCount(), 2u);
    for (auto& p : fx->particles()) {
        const float d = engine::Vec2::distance(p.position, {3, 4});
        // Particles start at the object's position and fly straight, so the distance lies between
        // age × 1 and age × 2, the ends of the speed range.
        EXPECT_GE(d, p.age * 1.f - 1e-4f);
        EXPECT_LE(d, p.age * 2.f + 1e-4f);
        EXPECT_GT(p.age, 0.f);
        EXPECT_LE(p.age, 0.2f + 1e-5f);
    }
    // At time scale 0 a frame passes no game time, so particles neither move nor appear.
    e.setTimeScale(0);
    const auto before = fx->particles()[0].position;
    e.frame(0.2f);
    EXPECT_EQ(fx->particles()[0].position, before);
    EXPECT_EQ(fx->emittedCount(), 2);
}

TEST(Effects, LoopingEffectEmitsUntilStoppedThenRunsOutOrClears) {
    engine::Engine e;
    ParticleSettings s = burstOfTen();
    s.looping = true;
    auto* fx = e.createObject("Smoke")->addComponent<ParticleEffect>(s);
    for (int i = 0; i < 30; ++i)
        e.frame(0.1f);
    // Thirty frames of 0.1 s are three times the duration. Without looping the count would have
    // stopped at 10.
    EXPECT_EQ(fx->emittedCount(), 30);
    EXPECT_TRUE(fx->isEmitting());
    fx->stop();
    // After stop() the effect counts as not playing even while particles remain, unlike one that
    // has reached the end of its duration.
    EXPECT_FALSE(fx->isPlaying());
    const auto left = fx->particleCount();
    EXPECT_GT(left, 0u);
    e.frame(0.1f);
    EXPECT_EQ(fx->emittedCount(), 30);
    // With the frame above this makes 0.7 s since the stop, longer than the 0.5 s lifetime.
    // Particles go on ageing after a stop.
    for (int i = 0; i < 6; ++i)
        e.frame(0.1f);
    EXPECT_EQ(fx->particleCount(), 0u);

    fx->play();
    e.frame(0.3f);
    EXPECT_GT(fx->particleCount(), 0u);
    // With true the living particles are removed at once instead of running out.
    fx->stop(true);
    EXPECT_EQ(fx->particleCount(), 0u);
}

TEST(Effects, SameSeedPlaysTheSameWayAndDrawsOneItemPerParticle) {
    engine::Engine e;
    ParticleSettings s = burstOfTen();
    auto* a = e.createObject("A")->addComponent<ParticleEffect>(s);
    auto* b = e.createObject("B")->addComponent<ParticleEffect>(s);
    // Set after a and b were made, so those two share the default seed and c alone differs.
    s.seed = 99;
    auto* c = e.createObject("C")->addComponent<ParticleEffect>(s);
    for (int i = 0; i < 4; ++i)
        e.frame(0.1f);
    ASSERT_EQ(a->particleCount(), b->particleCount());
    bool differs = false;
    for (size_t i = 0; i < a->particleCount(); ++i) {
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
        differs = differs || !(a->particles()[i].position == c->particles()[i].position);
    }
    EXPECT_TRUE(differs);

    engine::DrawList list;
    // At 100 px per unit the expected width of 10 px is 0.1 world units.
    a->draw({{0, 0}, 100, {800, 800}}, list);
    ASSERT_EQ(list.items.size(), a->particleCount());
    for (auto& item : list.items) {
        EXPECT_EQ(item.kind, engine::DrawItem::SolidRect);
        EXPECT_EQ(item.color, (engine::Color{1, 0.5f, 0, 1}));
        EXPECT_FLOAT_EQ(item.dest.width, 10.f);
    }
}

TEST(Effects, AutomaticLightningRejagsOverTimeBetweenFixedEnds) {
    engine::Engine e;
    auto* bolt = e.createObject("Bolt")->addComponent<LightningBolt>();
    const Vec3 from{-2, 1, 0}, to{3, -1, 0};
    bolt->setStart(from);
    bolt->setEnd(to);
    // Ten segments have eleven points, both ends included.
    bolt->setSegments(10);
    bolt->setInterval(0.05f);
    ASSERT_TRUE(bolt->automatic());

    auto shape = bolt->points();
    ASSERT_EQ(shape.size(), 11u);
    int changes = 0;
    for (int i = 0; i < 10; ++i) {
        // Each frame is longer than the 0.05 s interval, so a new shape is due every time and ten
        // frames give ten changes.
        e.frame(0.06f);
        auto now = bolt->points();
        EXPECT_EQ(now.front(), from);
        EXPECT_EQ(now.back(), to);
        if (now != shape) ++changes;
        shape = now;
    }
    EXPECT_EQ(changes, 10);
    // Jagged, but within the bound set by the jaggedness.
    const float length = engine::Vec2::distance(from.xy(), to.xy());
    bool bent = false;
    for (size_t i = 1; i + 1 < shape.size(); ++i) {
        // The point at the same fraction of the straight line, for example halfway for i = 5. How
        // far the bolt strays from it is bounded by jaggedness times the length between the ends.
        const Vec3 straight = from + (to - from) * (float(i) / 10.f);
        const float off = Vec3::distance(shape[i], straight);
        EXPECT_LE(off, bolt->jaggedness() * length + 1e-4f);
        bent = bent || off > 1e-3f;
    }
    EXPECT_TRUE(bent);

    // Manual mode keeps its shape until asked; moved ends are followed at once.
    bolt->setAutomatic(false);
    const auto held = bolt->points();
    // Four intervals long, so in automatic mode the shape would have changed.
    e.frame(0.2f);
    EXPECT_EQ(bolt->points(), held);
    bolt->setEnd({5, 5, 0});
    EXPECT_EQ(bolt->points().back(), (Vec3{5, 5, 0}));
    bolt->jag();
    EXPECT_NE(bolt->points()[5], held[5]);
}

// The view is centred on the world origin, which falls on (100, 100) of the 200 × 200 screen. One
// unit is 100 px, so the end at x = 1 lands on 200 and the width of 0.03 becomes 3 px. Four
// segments give five points.
TEST(Effects, LightningDrawsOneLinesItemInScreenPixels) {
    engine::Engine e;
    auto* bolt = e.createObject("Bolt")->addComponent<LightningBolt>();
    bolt->setStart({0, 0, 0});
    bolt->setEnd({1, 0, 0});
    bolt->setSegments(4);
    bolt->setWidth(0.03f);
    bolt->setColor({0, 1, 1, 1});
    engine::DrawList list;
    bolt->draw({{0, 0}, 100, {200, 200}}, list);
    ASSERT_EQ(list.items.size(), 1u);
    const auto& item = list.items[0];
    EXPECT_EQ(item.kind, engine::DrawItem::Lines);
    ASSERT_EQ(item.points.size(), 5u);
    EXPECT_EQ(item.points.front(), (engine::Vec2{100, 100}));
    EXPECT_EQ(item.points.back(), (engine::Vec2{200, 100}));
    EXPECT_FLOAT_EQ(item.lineWidth, 3.f);
    EXPECT_EQ(item.color, (engine::Color{0, 1, 1, 1}));
}

} // namespace
