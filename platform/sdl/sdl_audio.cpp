#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace platform {

namespace {

static_assert(kSampleS16 == AUDIO_S16LSB && kSampleF32 == AUDIO_F32LSB && kSampleU8 == AUDIO_U8);

constexpr int kChannelBits = 12; // voices = generation << 12 | channel

int volume(float gain) {
    if (!std::isfinite(gain)) return 0;
    return int(std::lround(std::clamp(gain, 0.f, 1.f) * float(MIX_MAX_VOLUME)));
}

} // namespace

int AudioDeviceFormat::bytesPerFrame() const {
    return int(SDL_AUDIO_BITSIZE(sdlFormat) / 8) * channels;
}

std::vector<std::uint8_t> convertClip(const engine::AudioClipData& clip, const AudioDeviceFormat& format) {
    std::vector<std::uint8_t> out;
    if (clip.samples.empty() || clip.channels <= 0 || clip.channels > 8 || clip.sampleRate <= 0 ||
        format.channels <= 0 || format.sampleRate <= 0 || format.sdlFormat == 0)
        return out;
    // Whole frames only, and no NaN or overload reaching the integer converters.
    size_t frames = clip.samples.size() / size_t(clip.channels);
    std::vector<float> in(clip.samples.begin(), clip.samples.begin() + long(frames * size_t(clip.channels)));
    for (float& s : in)
        s = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
    if (in.empty()) return out;
    // The resampler holds back its last few hundred frames even when flushed: feed silence
    // past the end and cut the result to the clip's true length.
    size_t expected = size_t((double(frames) * format.sampleRate + clip.sampleRate - 1) / clip.sampleRate);
    in.resize(in.size() + size_t(4096 * clip.channels), 0.f);

    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, Uint8(clip.channels), clip.sampleRate,
                                                 format.sdlFormat, Uint8(format.channels), format.sampleRate);
    if (!stream) {
        engine::log::warning("audio: cannot convert clip '" + clip.name + "': " + SDL_GetError());
        return out;
    }
    if (SDL_AudioStreamPut(stream, in.data(), int(in.size() * sizeof(float))) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        int available = SDL_AudioStreamAvailable(stream);
        out.resize(size_t(std::max(0, available)));
        int got = available > 0 ? SDL_AudioStreamGet(stream, out.data(), available) : 0;
        out.resize(size_t(std::max(0, got)));
        size_t frame = size_t(std::max(1, format.bytesPerFrame()));
        out.resize(std::min(out.size() / frame, expected) * frame);
    }
    SDL_FreeAudioStream(stream);
    return out;
}

SdlAudio::~SdlAudio() {
    close();
}

bool SdlAudio::open(int voices) {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log::warning(std::string("audio: no sound device (") + SDL_GetError() +
                             "), running silently");
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        engine::log::warning(std::string("audio: no sound device (") + Mix_GetError() +
                             "), running silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int rate = 0, channels = 0;
    Uint16 fmt = 0;
    Mix_QuerySpec(&rate, &fmt, &channels);
    format_ = AudioDeviceFormat{rate, channels, fmt};
    voices = std::clamp(voices, 1, (1 << kChannelBits) - 1);
    Mix_AllocateChannels(voices);
    generation_.assign(size_t(voices), 0);
    open_ = true;
    engine::log::info("audio: " + std::to_string(rate) + " Hz, " + std::to_string(channels) + " channels, " +
                      std::to_string(voices) + " voices");
    return true;
}

void SdlAudio::close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    // Chunks made with Mix_QuickLoad_RAW do not own their samples: free the chunk, then the
    // buffer goes with the cache entry.
    for (auto& [key, c] : clips_)
        if (c->chunk) Mix_FreeChunk(c->chunk);
    clips_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    generation_.clear();
    heldByDevice_.clear();
    devicePaused_ = false;
    open_ = false;
}

Mix_Chunk* SdlAudio::chunkFor(const engine::AudioClip& clip) {
    auto it = clips_.find(clip.get());
    if (it != clips_.end()) return it->second->chunk;
    auto c = std::make_unique<Converted>();
    c->source = clip;
    c->bytes = convertClip(*clip, format_);
    if (!c->bytes.empty()) c->chunk = Mix_QuickLoad_RAW(c->bytes.data(), Uint32(c->bytes.size()));
    Mix_Chunk* chunk = c->chunk;
    clips_[clip.get()] = std::move(c);
    return chunk;
}

int SdlAudio::channelOf(Voice v) const {
    if (!open_ || v == 0) return -1;
    int channel = int(v & ((Voice(1) << kChannelBits) - 1));
    std::uint32_t gen = std::uint32_t(v >> kChannelBits);
    if (channel >= int(generation_.size()) || generation_[size_t(channel)] != gen) return -1;
    return channel;
}

SdlAudio::Voice SdlAudio::play(const engine::AudioClip& clip, float gain, bool loop) {
    if (!open_ || !clip) return 0;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return 0;
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= int(generation_.size())) {
        engine::log::debug("audio: every voice is busy, '" + clip->name + "' not played");
        return 0;
    }
    // The gain is set before the start so a quiet sound does not begin with a loud click.
    Mix_Volume(channel, volume(gain));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
    std::uint32_t gen = ++generation_[size_t(channel)];
    if (gen == 0) gen = ++generation_[size_t(channel)];
    return (Voice(gen) << kChannelBits) | Voice(channel);
}

void SdlAudio::setGain(Voice v, float gain) {
    if (int c = channelOf(v); c >= 0) Mix_Volume(c, volume(gain));
}

void SdlAudio::pause(Voice v) {
    if (int c = channelOf(v); c >= 0) Mix_Pause(c);
}

void SdlAudio::resume(Voice v) {
    if (int c = channelOf(v); c >= 0) Mix_Resume(c);
}

void SdlAudio::stop(Voice v) {
    if (int c = channelOf(v); c >= 0) {
        Mix_HaltChannel(c);
        ++generation_[size_t(c)];
    }
}

bool SdlAudio::isPlaying(Voice v) const {
    int c = channelOf(v);
    return c >= 0 && Mix_Playing(c) != 0;
}

bool SdlAudio::isPaused(Voice v) const {
    int c = channelOf(v);
    return c >= 0 && Mix_Playing(c) != 0 && Mix_Paused(c) != 0;
}

void SdlAudio::pauseDevice() {
    if (!open_ || devicePaused_) return;
    devicePaused_ = true;
    heldByDevice_.clear();
    for (int c = 0; c < int(generation_.size()); ++c)
        if (Mix_Playing(c) && !Mix_Paused(c)) {
            Mix_Pause(c);
            heldByDevice_.push_back(c);
        }
}

void SdlAudio::resumeDevice() {
    if (!open_ || !devicePaused_) return;
    devicePaused_ = false;
    for (int c : heldByDevice_)
        Mix_Resume(c);
    heldByDevice_.clear();
}

void SdlAudio::stopAll() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& g : generation_)
        ++g;
}

} // namespace platform
