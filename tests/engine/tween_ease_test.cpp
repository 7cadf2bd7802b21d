#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/tweens/tween_manager.h"

using engine::Ease;
using engine::evaluateEase;

namespace {

Ease ease(int i) {
    return Ease(i);
}

// The In/Out/InOut triple of each family, by its In member.
constexpr Ease kFamilies[] = {Ease::InSine, Ease::InQuad, Ease::InCubic,   Ease::InQuart, Ease::InQuint,
                              Ease::InExpo, Ease::InCirc, Ease::InElastic, Ease::InBack,  Ease::InBounce};

} // namespace

TEST(TweenEase, EveryEaseIsExactAtBothEnds) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        SCOPED_TRACE(std::string(engine::easeName(ease(i))));
        EXPECT_EQ(evaluateEase(ease(i), 0.f), 0.f);
        EXPECT_EQ(evaluateEase(ease(i), 1.f), 1.f);
        EXPECT_EQ(evaluateEase(ease(i), -0.5f), 0.f);
        EXPECT_EQ(evaluateEase(ease(i), 1.5f), 1.f);
    }
}

TEST(TweenEase, EveryEaseLandsATweenExactlyOnItsEndValue) {
    // Values whose difference is not exact in binary, so start + (end - start) * 1 would
    // miss; the exponential curves miss their own end points too.
    engine::Engine e;
    std::vector<float> values(engine::kEaseCount, 0.1f);
    for (int i = 0; i < engine::kEaseCount; ++i) {
        float* v = &values[size_t(i)];
        e.tweens().to([v] { return *v; }, [v](float x) { *v = x; }, 0.7f, 0.3f).ease(ease(i));
    }
    for (int f = 0; f < 4; ++f)
        e.frame(0.1f);
    for (int i = 0; i < engine::kEaseCount; ++i) {
        SCOPED_TRACE(std::string(engine::easeName(ease(i))));
        EXPECT_EQ(values[size_t(i)], 0.7f);
    }
    EXPECT_EQ(e.tweens().activeCount(), 0u);
}

TEST(TweenEase, InCurvesHaveTheirFamilysShape) {
    // Values of the textbook curves at the midpoint: a curve mapped to the wrong family or
    // direction shows here.
    struct Case {
        Ease ease;
        float atHalf;
    } cases[] = {
        {Ease::Linear, 0.5f},          {Ease::InSine, 1.f - std::cos(0.25f * 3.14159265f)},
        {Ease::InQuad, 0.25f},         {Ease::InCubic, 0.125f},
        {Ease::InQuart, 0.0625f},      {Ease::InQuint, 0.03125f},
        {Ease::InExpo, 0.03125f},      {Ease::InCirc, 1.f - std::sqrt(0.75f)},
        {Ease::InElastic, -0.015625f}, {Ease::InBack, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {Ease::InBounce, 0.234375f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(engine::easeName(c.ease)));
        EXPECT_NEAR(evaluateEase(c.ease, 0.5f), c.atHalf, 1e-4f);
    }
}

TEST(TweenEase, OutAndInOutMirrorTheInCurve) {
    for (Ease in : kFamilies) {
        const Ease out = Ease(int(in) + 1), inOut = Ease(int(in) + 2);
        SCOPED_TRACE(std::string(engine::easeName(in)));
        for (float t = 0.05f; t < 1.f; t += 0.1f) {
            EXPECT_NEAR(evaluateEase(out, t), 1.f - evaluateEase(in, 1.f - t), 2e-4f) << "t=" << t;
            EXPECT_NEAR(evaluateEase(inOut, t), 1.f - evaluateEase(inOut, 1.f - t), 2e-3f) << "t=" << t;
        }
        // Back and Elastic use stronger constants for their InOut form.
        if (in != Ease::InBack && in != Ease::InElastic) {
            for (float t = 0.05f; t < 0.5f; t += 0.1f)
                EXPECT_NEAR(evaluateEase(inOut, t), evaluateEase(in, 2 * t) / 2, 2e-4f) << "t=" << t;
        }
    }
}

TEST(TweenEase, DefaultEaseIsOutQuad) {
    engine::Engine e;
    float v = 0;
    e.tweens().to([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f);
    e.frame(0.25f);
    e.frame(0.25f);
    EXPECT_NEAR(v, 0.75f, 1e-5f);
}
