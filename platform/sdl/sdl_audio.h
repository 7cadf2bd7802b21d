// Sound output through SDL_mixer: opens the device (or runs silently when there is none),
// converts the engine's float clips to the device format once, and plays them on voices
// with their own gain, loop flag and pause state.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/assets/audio_clip.h"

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

// The clip's samples in the given device format (sample rate, channel count, sample type).
// Empty for an empty clip or one with an unusable layout. Needs no open device.
std::vector<std::uint8_t> convertClip(const engine::AudioClipData& clip, const AudioDeviceFormat& format);

class SdlAudio {
public:
    // 0 is never a voice.
    using Voice = std::uint64_t;

    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the default device. Without one (no sound card, no driver) this logs one warning
    // and returns false; every other call then does nothing, so the game runs silently.
    bool open(int voices = 32);
    void close();
    bool isOpen() const { return open_; }
    const AudioDeviceFormat& format() const { return format_; }

    // 0 when silent, the clip is empty or every voice is busy.
    Voice play(const engine::AudioClip& clip, float gain, bool loop);
    void setGain(Voice v, float gain);
    void pause(Voice v);
    void resume(Voice v);
    void stop(Voice v);
    bool isPlaying(Voice v) const; // playing or paused, not finished
    bool isPaused(Voice v) const;
    // Holds every playing voice (window minimised) and later resumes just those, so voices
    // the game paused itself stay paused. Voices started meanwhile play.
    void pauseDevice();
    void resumeDevice();
    void stopAll();

    // Converted clips kept for reuse (each clip is converted once).
    size_t convertedClips() const { return clips_.size(); }

private:
    struct Converted {
        engine::AudioClip source; // held so the cache key cannot be reused by another clip
        std::vector<std::uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* chunkFor(const engine::AudioClip& clip);
    int channelOf(Voice v) const;

    bool open_ = false;
    AudioDeviceFormat format_;
    std::vector<std::uint32_t> generation_; // per channel, bumped on every start
    bool devicePaused_ = false;
    std::vector<int> heldByDevice_; // channels pauseDevice() paused, for resumeDevice()
    std::unordered_map<const engine::AudioClipData*, std::unique_ptr<Converted>> clips_;
};

} // namespace platform
