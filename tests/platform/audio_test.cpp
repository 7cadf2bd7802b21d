// The sound device: silent fallback without a device, and clips in the device's format.
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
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

engine::SharedClip tone(const std::string& name, int rate, int channels, float seconds) {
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

engine::VoiceParams voice(const engine::SharedClip& clip, bool loop = false, float gain = 1,
                          float pitch = 1) {
    engine::VoiceParams p;
    p.clip = clip;
    p.loop = loop;
    p.gain = gain;
    p.pitch = pitch;
    return p;
}

// The device's own clock: the sound it has mixed, counted on its thread. The tests wait for
// it to move on rather than for time to pass, so a loaded machine only makes them slower.
class DeviceClock {
public:
    explicit DeviceClock(const platform::AudioDeviceFormat& format)
        : bytesPerSecond_(double(format.sampleRate) * format.bytesPerFrame()) {
        Mix_SetPostMix(&DeviceClock::mixed, this);
    }
    ~DeviceClock() { Mix_SetPostMix(nullptr, nullptr); }
    DeviceClock(const DeviceClock&) = delete;
    DeviceClock& operator=(const DeviceClock&) = delete;

    // Seconds of sound mixed since the device opened.
    double now() const {
        std::lock_guard lock(mutex_);
        return double(bytes_) / bytesPerSecond_;
    }
    // How much later than `since` (a now()) a voice's position may be: what the device has
    // mixed since, and the block it may have been mixing then (a voice counts a block before
    // the device has finished it).
    double lateness(double since) const {
        std::lock_guard lock(mutex_);
        return double(bytes_ + largestBlock_) / bytesPerSecond_ - since;
    }
    // Waits until the device has mixed `seconds` more; false if it stalls for good.
    bool play(double seconds) {
        const double until = now() + seconds;
        return waitUntil([&] { return now() >= until; });
    }
    // Waits, a mixed block at a time, until `condition` holds; false if it stalls for good.
    bool waitUntil(const std::function<bool()>& condition) {
        std::unique_lock lock(mutex_);
        // Only a device that stopped mixing reaches this limit: it is no measure of speed.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            lock.unlock();
            if (condition()) return true;
            lock.lock();
            const std::uint64_t seen = bytes_;
            if (!mixedMore_.wait_until(lock, giveUp, [&] { return bytes_ != seen; })) return false;
        }
    }

private:
    static void mixed(void* self, Uint8*, int len) {
        auto* clock = static_cast<DeviceClock*>(self);
        {
            std::lock_guard lock(clock->mutex_);
            clock->bytes_ += std::uint64_t(len);
            clock->largestBlock_ = std::max(clock->largestBlock_, std::uint64_t(len));
        }
        clock->mixedMore_.notify_all();
    }

    const double bytesPerSecond_;
    mutable std::mutex mutex_;
    std::condition_variable mixedMore_;
    std::uint64_t bytes_ = 0;
    std::uint64_t largestBlock_ = 0;
};

// A device on SDL's dummy driver, which consumes sound in real time without hardware.
class DummyDevice : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(audio.open(4));
        device.emplace(audio.format());
    }
    void TearDown() override { device.reset(); }
    ScopedEnv env{"SDL_AUDIODRIVER", "dummy"};
    platform::SdlAudio audio;
    std::optional<DeviceClock> device;
};

} // namespace

TEST(SdlAudio, WithoutASoundDeviceTheGameGoesOnSilentlyWithOneWarning) {
    ScopedEnv env("SDL_AUDIODRIVER", "no-such-sound-driver");
    engine::log::Capture log(engine::log::Level::Warning);
    platform::SdlAudio audio;
    EXPECT_FALSE(audio.open());
    EXPECT_FALSE(audio.isOpen());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("running silently"));

    // Everything after is a quiet no-op, also through the engine's mixer.
    auto clip = tone("silent", 22050, 1, 0.1f);
    auto v = audio.play(voice(clip, true));
    EXPECT_EQ(v, 0u);
    audio.pause(v);
    audio.resume(v);
    audio.setGain(v, 0.5f);
    audio.setPitch(v, 2);
    audio.setPosition(v, 0.05f);
    audio.setAllPaused(true);
    audio.update(0.1f);
    EXPECT_FALSE(audio.isPlaying(v));
    EXPECT_EQ(audio.position(v), 0.f);
    audio.stop(v);
    audio.close();
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(SdlAudio, ClipConversionMatchesTheDeviceFormat) {
    auto clip = tone("conv", 22050, 1, 0.5f); // 11025 mono frames
    struct Case {
        int rate, channels;
        std::uint16_t format;
        float pitch;
        int bytesPerFrame;
        double frames;
    } cases[] = {
        {44100, 2, platform::kSampleS16, 1, 4, 22050}, // doubled rate, stereo
        {22050, 1, platform::kSampleS16, 1, 2, 11025}, // same rate
        {48000, 2, platform::kSampleF32, 1, 8, 24000}, // float device
        {11025, 1, platform::kSampleU8, 1, 1, 5512.5},
        {44100, 2, platform::kSampleS16, 2, 4, 11025}, // twice as fast: half as long
        {44100, 2, platform::kSampleS16, 0.5f, 4, 44100},
    };
    for (const Case& c : cases) {
        platform::AudioDeviceFormat f{c.rate, c.channels, c.format};
        EXPECT_EQ(f.bytesPerFrame(), c.bytesPerFrame);
        auto bytes = platform::convertClip(*clip, f, c.pitch);
        SCOPED_TRACE(testing::Message() << c.rate << " pitch " << c.pitch);
        EXPECT_EQ(bytes.size() % size_t(c.bytesPerFrame), 0u);
        EXPECT_NEAR(double(bytes.size()) / c.bytesPerFrame, c.frames, 1.0); // the whole clip, tail included
    }
    // Unusable input gives nothing rather than garbage.
    engine::AudioClipData bad;
    bad.channels = 0;
    bad.samples = {0.1f, 0.2f};
    platform::AudioDeviceFormat cd{44100, 2, platform::kSampleS16};
    EXPECT_TRUE(platform::convertClip(bad, cd).empty());
    EXPECT_TRUE(platform::convertClip(engine::AudioClipData{}, cd).empty());
    EXPECT_TRUE(platform::convertClip(*clip, cd, 0).empty());
}

TEST(SdlAudio, OutOfRangeSamplesAreClampedNotWrapped) {
    engine::AudioClipData d;
    d.sampleRate = 44100;
    d.channels = 1;
    std::vector<float> made(256, 4.f); // far beyond full scale
    made[10] = NAN;
    d.samples = made;
    auto bytes = platform::convertClip(d, platform::AudioDeviceFormat{44100, 1, platform::kSampleS16});
    ASSERT_EQ(bytes.size(), 256u * 2);
    auto sample = [&](size_t i) { return std::int16_t(bytes[i * 2] | (bytes[i * 2 + 1] << 8)); };
    EXPECT_GE(sample(20), 32000);
    EXPECT_GE(sample(255), 32000); // the last frame is the clip's, not padding
    EXPECT_EQ(sample(10), 0);
}

// At the device's own rate only the sample type and the channel count change: each channel
// keeps its own samples, mono is copied to both sides, stereo folded to mono is the mean.
TEST(SdlAudio, AClipAtTheDevicesRateKeepsItsSamples) {
    struct Case {
        int clipChannels;
        std::vector<float> samples;
        int deviceChannels;
        std::uint16_t format;
        std::vector<float> want; // device samples, full scale 1
    };
    const Case cases[] = {
        {1, {0.5f, -1.f}, 2, platform::kSampleS16, {0.5f, 0.5f, -1.f, -1.f}},
        {2, {0.25f, -0.75f, 1.f, 0.f}, 2, platform::kSampleS16, {0.25f, -0.75f, 1.f, 0.f}},
        {2, {0.25f, -0.75f, 1.f, 0.f}, 1, platform::kSampleS16, {-0.25f, 0.5f}},
        {1, {0.5f, -0.125f}, 2, platform::kSampleF32, {0.5f, 0.5f, -0.125f, -0.125f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.clipChannels << " to " << c.deviceChannels << " channels, format " << c.format);
        engine::AudioClipData d;
        d.sampleRate = 44100;
        d.channels = c.clipChannels;
        d.samples = c.samples;
        auto bytes = platform::convertClip(d, platform::AudioDeviceFormat{44100, c.deviceChannels, c.format});
        const bool s16 = c.format == platform::kSampleS16;
        ASSERT_EQ(bytes.size(), c.want.size() * (s16 ? 2 : 4));
        for (size_t i = 0; i < c.want.size(); ++i) {
            float got;
            if (s16) {
                std::int16_t v;
                std::memcpy(&v, &bytes[i * 2], 2);
                got = float(v) / 32767.f;
            } else {
                std::memcpy(&got, &bytes[i * 4], 4);
            }
            EXPECT_NEAR(got, c.want[i], 1e-4f) << "sample " << i;
        }
    }
}

// A clip at the device's rate is made into device samples block by block as it plays: any
// split into blocks, from any frame, across the clip's end, gives the bytes of its conversion.
TEST(SdlAudio, FeedingAClipGivesTheBytesOfItsConversion) {
    struct Case {
        int clipChannels, deviceChannels;
        std::uint16_t format;
        size_t first;
        std::vector<size_t> blocks; // frames
    } cases[] = {
        {1, 2, platform::kSampleS16, 0, {300, 700, 1024, 1}},
        {1, 2, platform::kSampleS16, 950, {1024, 3000}}, // across the end, twice round
        {2, 2, platform::kSampleS16, 17, {999, 5}},
        {2, 1, platform::kSampleS16, 0, {1000}},
        {1, 2, platform::kSampleF32, 500, {256, 256, 2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clipChannels << " to " << c.deviceChannels
                                        << " channels, format " << c.format << ", from " << c.first);
        auto clip = tone("fed", 44100, c.clipChannels, 1000.f / 44100.f);
        const platform::AudioDeviceFormat f{44100, c.deviceChannels, c.format};
        ASSERT_TRUE(platform::feedsWithoutConversion(*clip, f, 1));
        const auto whole = platform::convertClip(*clip, f);
        const size_t frame = size_t(f.bytesPerFrame()), frames = whole.size() / frame;
        ASSERT_EQ(frames, 1000u);
        size_t at = c.first;
        for (size_t n : c.blocks) {
            std::vector<std::uint8_t> got(n * frame, 0xAB);
            platform::feedClip(*clip, f, at, got.data(), got.size());
            for (size_t i = 0; i < n; ++i, ++at)
                ASSERT_EQ(std::memcmp(&got[i * frame], &whole[(at % frames) * frame], frame), 0)
                    << "frame " << at;
        }
    }
    // A block that ends in part of a frame gets silence there, never stale bytes.
    auto clip = tone("fed", 44100, 1, 0.01f);
    const platform::AudioDeviceFormat f{44100, 2, platform::kSampleS16};
    std::vector<std::uint8_t> odd(4 * 3 + 2, 0xAB);
    platform::feedClip(*clip, f, 0, odd.data(), odd.size());
    EXPECT_EQ(odd[12], 0);
    EXPECT_EQ(odd[13], 0);
    // Other rates and pitches are converted whole.
    EXPECT_FALSE(platform::feedsWithoutConversion(*clip, f, 1.5f));
    EXPECT_FALSE(platform::feedsWithoutConversion(*tone("slow", 22050, 1, 0.01f), f, 1));
    EXPECT_FALSE(platform::feedsWithoutConversion(*clip, {44100, 2, platform::kSampleU8}, 1));
}

// What the device mixes for a clip at its rate, played alone at full volume, is the clip's
// conversion, though the back end keeps no converted copy of it: over and over for a loop,
// and from where a seek put it.
TEST(SdlAudio, AFedClipIsHeardAsItsConversion) {
    ScopedEnv env{"SDL_AUDIODRIVER", "dummy"};
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.open(2));
    ASSERT_EQ(audio.format().sampleRate, 44100);
    struct Heard {
        std::mutex mutex;
        std::condition_variable more;
        std::vector<std::uint8_t> bytes;
        static void mixed(void* self, Uint8* stream, int len) {
            auto* h = static_cast<Heard*>(self);
            {
                std::lock_guard lock(h->mutex);
                h->bytes.insert(h->bytes.end(), stream, stream + len);
            }
            h->more.notify_all();
        }
    } heard;
    Mix_MasterVolume(MIX_MAX_VOLUME); // the mix is then the voice's samples as they are
    engine::AudioClipData d;
    d.name = "fed";
    d.sampleRate = 44100;
    d.channels = 1;
    for (int i = 0; i < 2000; ++i) // never 0 at a whole frame, so where it starts can be found
        d.samples.push_back(0.5f * std::sin(float(i) * 0.05f + 1.f) + (i % 2 ? 0.01f : -0.01f));
    auto clip = std::make_shared<const engine::AudioClipData>(std::move(d));
    const auto want = platform::convertClip(*clip, audio.format());
    const size_t frame = size_t(audio.format().bytesPerFrame());

    // Hears `count` bytes from the voice's first sound on, after which `then` (silence) follows.
    auto hear = [&](size_t count, size_t then) {
        std::unique_lock lock(heard.mutex);
        size_t start = 0;
        auto enough = [&] {
            start = 0;
            while (start + 1 < heard.bytes.size() && heard.bytes[start] == 0 && heard.bytes[start + 1] == 0)
                start += 2;
            return heard.bytes.size() >= start + count + then;
        };
        EXPECT_TRUE(heard.more.wait_for(lock, std::chrono::seconds(60), enough)) << "the device stalled";
        return std::vector<std::uint8_t>(heard.bytes.begin() + long(start),
                                         heard.bytes.begin() +
                                             long(std::min(heard.bytes.size(), start + count + then)));
    };
    Mix_SetPostMix(&Heard::mixed, &heard);
    const auto loop = audio.play(voice(clip, true));
    ASSERT_NE(loop, 0u);
    EXPECT_EQ(audio.convertedBytes(), 0u);
    auto got = hear(want.size() * 3, 0);
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], want[i % want.size()]) << "looping, byte " << i;
    audio.stop(loop);

    // Started under the pause and seeked before anything is mixed: heard from the seek on.
    const size_t seekFrame = 1500;
    audio.setAllPaused(true);
    const auto once = audio.play(voice(clip));
    ASSERT_NE(once, 0u);
    audio.setPosition(once, float(seekFrame) / 44100.f);
    {
        std::lock_guard lock(heard.mutex);
        heard.bytes.clear();
    }
    audio.setAllPaused(false);
    const size_t tail = want.size() - seekFrame * frame;
    got = hear(tail, 4 * frame);
    ASSERT_EQ(got.size(), tail + 4 * frame);
    for (size_t i = 0; i < tail; ++i)
        ASSERT_EQ(got[i], want[seekFrame * frame + i]) << "after the seek, byte " << i;
    for (size_t i = tail; i < got.size(); ++i)
        ASSERT_EQ(got[i], 0) << "past the end, byte " << i;
    Mix_SetPostMix(nullptr, nullptr);
    audio.close();
}

TEST_F(DummyDevice, VoicesPauseOnTheirOwnAndUnderTheGlobalPause) {
    auto clip = tone("voice", 22050, 1, 2.f);
    auto a = audio.play(voice(clip, true, 0.5f));
    auto b = audio.play(voice(clip));
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(audio.convertedSounds(), 1u); // converted once for both voices
    EXPECT_TRUE(audio.isPlaying(a));

    audio.pause(a);
    EXPECT_TRUE(audio.isPaused(a));
    EXPECT_FALSE(audio.isPlaying(a));
    const float aHeldAt = audio.position(a);
    audio.setAllPaused(true);
    EXPECT_TRUE(audio.isPlaying(b)); // held, but still counts as playing
    auto c = audio.play(voice(clip));
    float heldAt = audio.position(b);
    ASSERT_TRUE(device->play(0.15)); // the device mixes on while every voice is held
    EXPECT_EQ(audio.position(b), heldAt);
    EXPECT_EQ(audio.position(c), 0.f); // started under the pause: waits too
    audio.setAllPaused(false);
    EXPECT_TRUE(audio.isPaused(a)); // its own pause outlasts the global one
    EXPECT_TRUE(device->waitUntil([&] { return audio.position(c) > 0.f; }));
    EXPECT_EQ(audio.position(a), aHeldAt);
    audio.resume(a);
    EXPECT_TRUE(audio.isPlaying(a));
}

TEST_F(DummyDevice, PositionFollowsPlaybackSeekAndPitch) {
    auto clip = tone("position", 22050, 1, 2.f);
    const double started = device->now();
    auto v = audio.play(voice(clip));
    ASSERT_TRUE(device->play(0.3));
    float p = audio.position(v);
    EXPECT_GT(p, 0.05f);
    EXPECT_LE(p, device->lateness(started)); // never ahead of what the device has played

    // A reading just after a change is where the change put the voice, give or take what the
    // device mixed in between (at the voice's speed).
    auto expectAt = [&](float want, float tolerance, double since, double speed) {
        const float at = audio.position(v);
        EXPECT_GE(at, want - tolerance);
        EXPECT_LE(at, want + tolerance + float(device->lateness(since) * speed));
    };
    const double since = device->now();
    audio.setPosition(v, 1.5f);
    expectAt(1.5f, 0.01f, since, 1);
    audio.setPitch(v, 2); // restarts where it was, twice as fast
    expectAt(1.5f, 0.1f, since, 2);
    EXPECT_EQ(audio.convertedSounds(), 2u);
    EXPECT_TRUE(device->waitUntil([&] { return audio.position(v) > 1.6f; }));

    // The last half second at double speed runs out: the voice finishes and is forgotten.
    ASSERT_TRUE(device->play(0.5));
    audio.update(0.5f);
    EXPECT_FALSE(audio.isPlaying(v));
    EXPECT_EQ(audio.position(v), 0.f);
}

TEST_F(DummyDevice, LoopingVoiceSeekedNearItsEndComesBackToTheStart) {
    auto clip = tone("loop", 22050, 1, 1.f);
    auto v = audio.play(voice(clip, true));
    const double seek = device->now();
    audio.setPosition(v, 0.95f);
    // Frames while the tail runs out, until the voice is back near the start; a voice that
    // stopped instead reads 0 and is no longer playing.
    while (audio.position(v) >= 0.6f) {
        ASSERT_LT(device->now() - seek, 1.0) << "still at " << audio.position(v) << " after a second";
        ASSERT_TRUE(device->play(0.04));
        audio.update(0.04f);
    }
    EXPECT_TRUE(audio.isPlaying(v));
    // A loop turned off mid-clip lets the voice end.
    audio.setLoop(v, false);
    ASSERT_TRUE(device->play(1.1));
    audio.update(0.4f);
    EXPECT_FALSE(audio.isPlaying(v));
}

TEST_F(DummyDevice, StaleVoicesNeverControlALaterSoundOnTheSameChannel) {
    auto clip = tone("stale", 22050, 1, 1.f);
    auto a = audio.play(voice(clip, true));
    audio.stop(a);
    EXPECT_FALSE(audio.isPlaying(a));
    auto b = audio.play(voice(clip, true)); // takes the freed channel
    ASSERT_NE(b, 0u);
    audio.stop(a);
    audio.pause(a);
    EXPECT_TRUE(audio.isPlaying(b));
    // Four channels: with all of them busy a new voice is refused, not stolen.
    audio.play(voice(clip, true));
    audio.play(voice(clip, true));
    audio.play(voice(clip, true));
    EXPECT_EQ(audio.play(voice(clip, true)), 0u);
    audio.close();
    EXPECT_FALSE(audio.isPlaying(b));
}

TEST_F(DummyDevice, EngineAudioSourcesPlayThroughTheDevice) {
    engine::Engine e;
    auto backend = std::shared_ptr<platform::SdlAudio>(&audio, [](platform::SdlAudio*) {});
    engine::AudioMixer::of(e).setBackend(backend);
    auto* source = e.createObject("Speaker")->addComponent<engine::AudioSource>(
        e.clips().add(*tone("src", 22050, 1, 1.f)));
    source->setLoop(true);
    source->play();
    e.frame(1.f / 60);
    ASSERT_NE(source->voice(), 0u);
    EXPECT_TRUE(audio.isPlaying(source->voice()));
    engine::AudioMixer::of(e).pauseAll();
    EXPECT_TRUE(audio.allPaused());
    engine::AudioMixer::of(e).resumeAll();
    source->stop();
    EXPECT_FALSE(audio.isPlaying(source->voice()));
    e.shutdown();
}

// A clip registered as a recipe is synthesised when a device first plays it, and only then.
TEST_F(DummyDevice, ARecipeClipIsMadeOnItsFirstPlayThroughTheDevice) {
    int made = 0;
    engine::AudioClipData recipe;
    recipe.name = "recipe";
    recipe.sampleRate = 22050;
    recipe.frames = 2205;
    recipe.synthesise = [&made](const engine::ClipSynthesis&) {
        ++made;
        return std::vector<float>(2205, 0.25f);
    };
    engine::Engine e;
    engine::AudioClip clip = e.clips().add(recipe);
    auto* source = e.createObject("Speaker")->addComponent<engine::AudioSource>(clip);
    source->play(); // the silent back end: nothing is heard, nothing is made
    EXPECT_EQ(made, 0);
    engine::AudioMixer::of(e).setBackend(
        std::shared_ptr<platform::SdlAudio>(&audio, [](platform::SdlAudio*) {}));
    source->play();
    source->playOneShot(clip);
    source->play();
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(audio.isPlaying(source->voice()));
    EXPECT_EQ(e.clips().get(clip)->samples.size(), 2205u);
    e.shutdown();
}
