// The engine's sound back end on SDL_mixer: opens the device (or runs silently when there is
// none) and plays the engine's clips on mixer channels with their own gain, pitch, loop
// flag, position and pause state. A clip played at the device's rate (music, most sounds) is
// turned into the device format block by block as the mixer asks for it, so it is never kept
// twice; a clip at another rate or pitch is converted whole, once per pitch.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/peak_limiter.h"

struct Mix_Chunk;

namespace platform {

// SDL's sample type codes (AUDIO_S16LSB, AUDIO_F32LSB, AUDIO_U8), for code that does not
// include SDL.
inline constexpr std::uint16_t kSampleS16 = 0x8010;
inline constexpr std::uint16_t kSampleF32 = 0x8120;
inline constexpr std::uint16_t kSampleU8 = 0x0008;

struct AudioDeviceFormat {
    int sampleRate = 0;
    int channels = 0;
    std::uint16_t sdlFormat = 0; // an SDL AUDIO_* value
    int bytesPerFrame() const;
};

// The clip's samples in the given device format (sample rate, channel count, sample type),
// played `pitch` times faster. Empty for an empty clip or one with an unusable layout.
// Needs no open device.
std::vector<std::uint8_t> convertClip(const engine::AudioClipData& clip, const AudioDeviceFormat& format,
                                      float pitch = 1);

// Whether a clip played at `pitch` goes to the device without a change of rate, so that
// feedClip can make its device samples as they are played.
bool feedsWithoutConversion(const engine::AudioClipData& clip, const AudioDeviceFormat& format, float pitch);
// Fills `bytes` bytes (whole frames; a partial frame at the end is silence) of `out` with the
// clip's samples in the device format from frame `first` on, going on from the clip's start
// past its end: the bytes convertClip gives at pitch 1, from the same place. Only for clips
// that feedsWithoutConversion at pitch 1.
void feedClip(const engine::AudioClipData& clip, const AudioDeviceFormat& format, size_t first,
              std::uint8_t* out, size_t bytes);

class SdlAudio : public engine::AudioBackend {
public:
    // Pitches are rounded to this step so a clip is converted a bounded number of times.
    static constexpr float kPitchStep = 0.01f;
    static constexpr float kMinPitch = 0.05f, kMaxPitch = 3.f;

    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the default device. Without one (no sound card, no driver) this logs one warning
    // and returns false; every other call then does nothing, so the game runs silently.
    bool open(int channels = 32);
    // Stops everything; voice calls are no-ops afterwards (the mixer may still hold us).
    void close();
    bool isOpen() const { return open_; }
    const AudioDeviceFormat& format() const { return format_; }
    // Sounds kept for reuse: one per clip and pitch, converted or fed as they play.
    size_t convertedSounds() const { return sounds_.size(); }
    // Bytes of device-format samples kept for the sounds converted whole.
    size_t convertedBytes() const;

    // --- engine::AudioBackend
    // Without an open device nothing is heard, so no clip needs its samples.
    bool needsSamples() const override { return open_; }
    engine::VoiceId play(const engine::VoiceParams& params) override;
    void stop(engine::VoiceId id) override;
    void pause(engine::VoiceId id) override;
    void resume(engine::VoiceId id) override;
    void setGain(engine::VoiceId id, float gain) override;
    // A new pitch (and a changed loop flag) restarts the voice's channel at its position.
    void setPitch(engine::VoiceId id, float pitch) override;
    void setLoop(engine::VoiceId id, bool loop) override;
    float position(engine::VoiceId id) const override;
    void setPosition(engine::VoiceId id, float seconds) override;
    bool isPlaying(engine::VoiceId id) const override;
    bool isPaused(engine::VoiceId id) const override;
    void setAllPaused(bool paused) override;
    bool allPaused() const override { return allPaused_; }
    // Forgets finished voices and brings looping voices that were started mid-clip back to
    // the clip's start.
    void update(float realDt) override;

private:
    struct Sound {
        engine::SharedClip source; // held so the cache key cannot be reused by another clip
        int pitchSteps = 0;
        std::vector<std::uint8_t> bytes; // the converted samples; empty when fed
        // A fed sound's chunk plays silence that the channel's feed replaces with the clip's
        // samples: pages that are only read, all the one zero page, so they take no memory.
        const std::uint8_t* silence = nullptr;
        size_t silenceBytes = 0;
        size_t frames = 0;
        Mix_Chunk* chunk = nullptr; // owns neither `bytes` nor `silence`
        ~Sound();
        const std::uint8_t* data() const { return silence ? silence : bytes.data(); }
        size_t size() const { return silence ? silenceBytes : bytes.size(); }
    };
    // What a channel plays, read by the mixer's thread through feed(). Set while the channel
    // has no effect registered (registering one takes the device's lock).
    struct ChannelFeed {
        // Bytes mixed since the voice (re)started.
        std::atomic<std::uint64_t> mixed{0};
        const engine::AudioClipData* clip = nullptr; // null: the chunk holds the samples
        size_t firstFrame = 0;                       // the clip frame the channel started at
        const AudioDeviceFormat* format = nullptr;
    };
    struct Voice {
        engine::VoiceParams params;
        int channel = -1;
        const Sound* sound = nullptr;
        // A chunk over the tail of `sound` when started mid-clip (owned, no samples of its
        // own); its end returns a looping voice to the clip's start.
        Mix_Chunk* tail = nullptr;
        double startSeconds = 0; // clip position where the channel started
        bool ownPause = false;
    };

    const Sound* soundFor(const engine::SharedClip& clip, float pitch);
    bool start(Voice& v, double seconds);
    void halt(Voice& v);
    double clipPosition(const Voice& v) const;
    Voice* find(engine::VoiceId id);
    const Voice* find(engine::VoiceId id) const;

    bool open_ = false;
    std::uint32_t device_ = 0; // SDL's id of the device the mixer opened, 0 when unknown
    bool allPaused_ = false;
    AudioDeviceFormat format_;
    engine::VoiceId nextId_ = 0;
    std::map<engine::VoiceId, Voice> voices_;
    std::vector<engine::VoiceId> channelVoice_;
    std::unique_ptr<ChannelFeed[]> feeds_;
    static void feed(int channel, void* stream, int bytes, void* feed);
    std::map<std::pair<const engine::AudioClipData*, int>, std::unique_ptr<Sound>> sounds_;
    // The voices are mixed with this much headroom (so that many at once do not pass full
    // scale in the mixer), then the limiter makes it up and keeps the peaks under its ceiling.
    static constexpr float kHeadroomDb = 6.f;
    // Runs on the audio thread once the mixer has summed the channels.
    std::unique_ptr<engine::PeakLimiter> limiter_;
    static void limitMix(void* self, std::uint8_t* stream, int bytes);
};

} // namespace platform
