// The limiter at the end of the mix: makeup gain for quiet sound, nothing over the ceiling for
// loud sound, and the gain back after a peak.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/peak_limiter.h"

namespace {

constexpr int kRate = 44100;

// A stereo sine of `amplitude` (of full scale) for `seconds`.
std::vector<float> sine(float amplitude, float seconds) {
    std::vector<float> s;
    for (int i = 0; i < int(seconds * kRate); ++i) {
        const float v = amplitude * std::sin(float(i) * 0.07f);
        s.push_back(v);
        s.push_back(-v);
    }
    return s;
}

float peak(const std::vector<float>& s, size_t from = 0, size_t to = size_t(-1)) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i)
        p = std::max(p, std::fabs(s[i]));
    return p;
}

} // namespace

TEST(PeakLimiter, QuietSoundGetsTheMakeupLoudSoundStaysUnderTheCeilingAndTheGainComesBack) {
    engine::PeakLimiter limiter(kRate, 2, -1.5f, 6.f, 0.1f);
    const float ceiling = std::pow(10.f, -1.5f / 20.f), makeup = std::pow(10.f, 6.f / 20.f);
    // Quiet, loud (a burst far past full scale, as many voices at once give), quiet again.
    std::vector<float> s = sine(0.2f, 0.5f);
    const size_t burst = s.size();
    for (float v : sine(3.f, 0.5f))
        s.push_back(v);
    const size_t after = s.size();
    for (float v : sine(0.2f, 1.5f))
        s.push_back(v);
    // In blocks, as a sound device hands them over.
    for (size_t at = 0; at < s.size(); at += 2048)
        limiter.process(s.data() + at, std::min<size_t>(1024, (s.size() - at) / 2));

    EXPECT_NEAR(peak(s, 0, burst), 0.2f * makeup, 0.01f);
    EXPECT_LE(peak(s), ceiling + 1e-6f);
    EXPECT_GT(peak(s, burst, after), ceiling * 0.95f); // limited, not silenced
    EXPECT_NEAR(peak(s, s.size() - kRate / 2), 0.2f * makeup, 0.01f);
}

TEST(PeakLimiter, SixteenBitSamplesNeverPassTheCeilingAndNaNBecomesSilence) {
    engine::PeakLimiter limiter(kRate, 2);
    std::vector<std::int16_t> s(4096);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = std::int16_t(i % 2 ? 32767 : -32768);
    limiter.process(s.data(), s.size() / 2);
    const int ceiling = int(std::lround(32767 * limiter.ceiling()));
    for (std::int16_t v : s)
        ASSERT_LE(std::abs(int(v)), ceiling);

    std::vector<float> f = {NAN, 0.5f, INFINITY, -0.5f};
    limiter.process(f.data(), 2);
    EXPECT_EQ(f[0], 0.f);
    EXPECT_EQ(f[2], 0.f);
    EXPECT_LE(std::fabs(f[1]), limiter.ceiling());
}
