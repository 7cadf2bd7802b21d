// The sound device: silent fallback without a device, and clips in the device's format.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "platform/sdl/sdl_audio.h"

namespace {

// Sets an environment variable for one test and restores it after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

engine::AudioClip tone(const std::string& name, int rate, int channels, float seconds) {
    engine::AudioClipData d;
    d.name = name;
    d.sampleRate = rate;
    d.channels = channels;
    size_t frames = size_t(float(rate) * seconds);
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            d.samples.push_back(0.5f * std::sin(float(i) * 0.05f));
    return std::make_shared<const engine::AudioClipData>(std::move(d));
}

} // namespace

TEST(SdlAudio, WithoutASoundDeviceTheGameGoesOnSilentlyWithOneWarning) {
    ScopedEnv env("SDL_AUDIODRIVER", "no-such-sound-driver");
    engine::log::Capture log(engine::log::Level::Warning);
    platform::SdlAudio audio;
    EXPECT_FALSE(audio.open());
    EXPECT_FALSE(audio.isOpen());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("running silently"));

    // Everything after is a quiet no-op.
    auto clip = tone("silent", 22050, 1, 0.1f);
    auto v = audio.play(clip, 1, true);
    EXPECT_EQ(v, 0u);
    audio.pause(v);
    audio.resume(v);
    audio.setGain(v, 0.5f);
    audio.stop(v);
    EXPECT_FALSE(audio.isPlaying(v));
    audio.pauseDevice();
    audio.stopAll();
    audio.close();
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(SdlAudio, ClipConversionMatchesTheDeviceFormat) {
    auto clip = tone("conv", 22050, 1, 0.5f); // 11025 mono frames
    struct Case {
        int rate, channels;
        std::uint16_t format;
        int bytesPerFrame;
    } cases[] = {
        {44100, 2, platform::kSampleS16, 4}, // doubled rate, stereo
        {22050, 1, platform::kSampleS16, 2}, // same rate
        {48000, 2, platform::kSampleF32, 8}, // float device
        {11025, 1, platform::kSampleU8, 1},
    };
    for (const Case& c : cases) {
        platform::AudioDeviceFormat f{c.rate, c.channels, c.format};
        EXPECT_EQ(f.bytesPerFrame(), c.bytesPerFrame);
        auto bytes = platform::convertClip(*clip, f);
        double expectedFrames = 11025.0 * c.rate / 22050.0;
        double frames = double(bytes.size()) / c.bytesPerFrame;
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(bytes.size() % size_t(c.bytesPerFrame), 0u);
        EXPECT_NEAR(frames, expectedFrames, 1.0); // the whole clip, tail included
    }
    // Unusable input gives nothing rather than garbage.
    engine::AudioClipData bad;
    bad.channels = 0;
    bad.samples = {0.1f, 0.2f};
    EXPECT_TRUE(
        platform::convertClip(bad, platform::AudioDeviceFormat{44100, 2, platform::kSampleS16}).empty());
    EXPECT_TRUE(platform::convertClip(engine::AudioClipData{},
                                      platform::AudioDeviceFormat{44100, 2, platform::kSampleS16})
                    .empty());
}

TEST(SdlAudio, OutOfRangeSamplesAreClampedNotWrapped) {
    engine::AudioClipData d;
    d.sampleRate = 44100;
    d.channels = 1;
    d.samples.assign(256, 4.f); // far beyond full scale
    d.samples[10] = NAN;
    auto bytes = platform::convertClip(d, platform::AudioDeviceFormat{44100, 1, platform::kSampleS16});
    ASSERT_EQ(bytes.size(), 256u * 2);
    auto sample = [&](size_t i) { return std::int16_t(bytes[i * 2] | (bytes[i * 2 + 1] << 8)); };
    EXPECT_GE(sample(20), 32000);
    EXPECT_GE(sample(255), 32000); // the last frame is the clip's, not padding
    EXPECT_EQ(sample(10), 0);
}

TEST(SdlAudio, VoicesPlayPauseResumeAndStop) {
    ScopedEnv env("SDL_AUDIODRIVER", "dummy");
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.open(4));
    EXPECT_GT(audio.format().sampleRate, 0);
    auto clip = tone("voice", 22050, 1, 1.f);
    auto a = audio.play(clip, 0.5f, true);
    auto b = audio.play(clip, 1.f, false);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(audio.convertedClips(), 1u); // converted once for both voices
    EXPECT_TRUE(audio.isPlaying(a));

    audio.pause(a);
    EXPECT_TRUE(audio.isPaused(a));
    EXPECT_FALSE(audio.isPaused(b));
    // Holding the device keeps a's own pause when it lets go.
    audio.pauseDevice();
    EXPECT_TRUE(audio.isPaused(b));
    audio.resumeDevice();
    EXPECT_FALSE(audio.isPaused(b));
    EXPECT_TRUE(audio.isPaused(a));
    audio.resume(a);
    EXPECT_FALSE(audio.isPaused(a));

    audio.stop(a);
    EXPECT_FALSE(audio.isPlaying(a));
    // A stale voice never controls the sound that later took its channel.
    auto c = audio.play(clip, 1.f, true);
    ASSERT_NE(c, 0u);
    audio.stop(a);
    EXPECT_TRUE(audio.isPlaying(c));

    // Four voices: a fifth at once finds none free.
    audio.play(clip, 1.f, true);
    audio.play(clip, 1.f, true);
    EXPECT_EQ(audio.play(clip, 1.f, true), 0u);
    audio.close();
    EXPECT_FALSE(audio.isPlaying(c));
}
