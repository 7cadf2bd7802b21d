#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/core/log.h"
#include "platform/sdl/quiet_sound_libraries.h"

namespace platform {

namespace {

// The header spells these codes out by hand, so a mismatch with SDL's own must stop the build
// here.
static_assert(kSampleS16 == AUDIO_S16LSB && kSampleF32 == AUDIO_F32LSB && kSampleU8 == AUDIO_U8);

// Maps a gain of 0 to 1 onto the mixer's 0 to 128: 0.5 gives 64 and 1.7 is cut to 128. NaN and
// infinity give silence, as rounding them to an integer has no defined result.
int volume(float gain) {
    if (!std::isfinite(gain)) return 0;
    return int(std::lround(std::clamp(gain, 0.f, 1.f) * float(MIX_MAX_VOLUME)));
}

// Gives the pitch as a whole number of hundredths, the form used in the cache key: 1.004 and 1
// both become 100. The clamp keeps the result between 5 and 300, which bounds the conversions per
// clip.
int pitchSteps(float pitch) {
    if (!std::isfinite(pitch)) pitch = 1;
    pitch = std::clamp(pitch, SdlAudio::kMinPitch, SdlAudio::kMaxPitch);
    return int(std::lround(pitch / SdlAudio::kPitchStep));
}

// Without a change of rate (a clip at the device's rate played at pitch 1, as music is) the
// conversion is only of sample type and channel count: done here in one pass, as SDL's stream
// (with the copy it needs) takes about a millisecond per second of sound. The clip's samples
// are already the device's 16-bit values.
template <class Sample>
void convertFrames(const std::int16_t* in, size_t frames, int inChannels, int outChannels,
                   std::uint8_t* out) {
    using engine::ClipSamples;
    constexpr size_t kChunk = 1024; // samples, a multiple of both channel counts
    Sample chunk[kChunk];
    size_t n = 0;
    auto put = [&](std::int16_t v) {
        if constexpr (std::is_same_v<Sample, float>)
            chunk[n++] = ClipSamples::toFloat(v);
        else
            chunk[n++] = v;
    };
    for (size_t i = 0; i < frames; ++i) {
        const std::int16_t left = in[i * size_t(inChannels)];
        const std::int16_t right = inChannels == 2 ? in[i * 2 + 1] : left;
        if (outChannels == 1) {
            put(inChannels == 2
                    ? ClipSamples::quantise(0.5f * (ClipSamples::toFloat(left) + ClipSamples::toFloat(right)))
                    : left);
        } else {
            put(left);
            put(right);
        }
        if (n == kChunk || i + 1 == frames) {
            std::memcpy(out, chunk, n * sizeof(Sample));
            out += n * sizeof(Sample);
            n = 0;
        }
    }
}

bool sameRateLayout(const engine::AudioClipData& clip, const AudioDeviceFormat& format) {
    return clip.channels > 0 && clip.channels <= 2 && format.channels > 0 && format.channels <= 2 &&
           (format.sdlFormat == AUDIO_S16SYS || format.sdlFormat == AUDIO_F32SYS);
}

void convertRun(const std::int16_t* in, size_t frames, int inChannels, const AudioDeviceFormat& format,
                std::uint8_t* out) {
    if (format.sdlFormat == AUDIO_S16SYS)
        convertFrames<std::int16_t>(in, frames, inChannels, format.channels, out);
    else
        convertFrames<float>(in, frames, inChannels, format.channels, out);
}

bool convertAtSameRate(const engine::AudioClipData& clip, const AudioDeviceFormat& format,
                       std::vector<std::uint8_t>& out) {
    if (!sameRateLayout(clip, format)) return false;
    const size_t frames = clip.samples.size() / size_t(clip.channels);
    out.resize(frames * size_t(format.bytesPerFrame()));
    convertRun(clip.samples.data(), frames, clip.channels, format, out.data());
    return true;
}

} // namespace

// 16-bit stereo gives 16 / 8 * 2 = 4. A default-constructed format gives 0, which is why callers
// that divide by it use at least 1.
int AudioDeviceFormat::bytesPerFrame() const {
    return int(SDL_AUDIO_BITSIZE(sdlFormat) / 8) * channels;
}

std::vector<std::uint8_t> convertClip(const engine::AudioClipData& clip, const AudioDeviceFormat& format,
                                      float pitch) {
    std::vector<std::uint8_t> out;
    if (!std::isfinite(pitch) || pitch <= 0) return out;
    if (clip.samples.empty() || clip.channels <= 0 || clip.channels > 8 || clip.sampleRate <= 0 ||
        format.channels <= 0 || format.sampleRate <= 0 || format.sdlFormat == 0)
        return out;
    // Played faster is the same as recorded at a higher rate.
    int sourceRate = int(std::lround(double(clip.sampleRate) * pitch));
    if (sourceRate <= 0) return out;
    if (sourceRate == format.sampleRate && convertAtSameRate(clip, format, out)) return out;
    // Whole frames only.
    size_t frames = clip.samples.size() / size_t(clip.channels);
    std::vector<float> in(frames * size_t(clip.channels));
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = clip.samples[i];
    if (in.empty()) return out;
    // The resampler holds back its last few hundred frames even when flushed: feed silence
    // past the end and cut the result to the clip's true length.
    size_t expected = size_t((double(frames) * format.sampleRate + sourceRate - 1) / sourceRate);
    in.resize(in.size() + size_t(4096 * clip.channels), 0.f);

    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, Uint8(clip.channels), sourceRate,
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

bool feedsWithoutConversion(const engine::AudioClipData& clip, const AudioDeviceFormat& format, float pitch) {
    return pitchSteps(pitch) == pitchSteps(1) && clip.sampleRate == format.sampleRate &&
           sameRateLayout(clip, format) && clip.samples.size() >= size_t(clip.channels);
}

void feedClip(const engine::AudioClipData& clip, const AudioDeviceFormat& format, size_t first,
              std::uint8_t* out, size_t bytes) {
    const size_t frameBytes = size_t(std::max(1, format.bytesPerFrame()));
    const size_t frames = clip.channels > 0 ? clip.samples.size() / size_t(clip.channels) : 0;
    size_t want = bytes / frameBytes;
    if (frames == 0 || !sameRateLayout(clip, format)) want = 0;
    size_t at = frames > 0 ? first % frames : 0;
    while (want > 0) {
        const size_t run = std::min(want, frames - at);
        convertRun(clip.samples.data() + at * size_t(clip.channels), run, clip.channels, format, out);
        out += run * frameBytes;
        bytes -= run * frameBytes;
        want -= run;
        at = 0;
    }
    std::memset(out, 0, bytes);
}

SdlAudio::Sound::~Sound() {
    if (silence) munmap(const_cast<std::uint8_t*>(silence), silenceBytes);
}

size_t SdlAudio::convertedBytes() const {
    size_t n = 0;
    for (const auto& [key, s] : sounds_)
        n += s->bytes.size();
    return n;
}

void SdlAudio::feed(int, void* stream, int bytes, void* data) {
    auto* f = static_cast<ChannelFeed*>(data);
    const std::uint64_t mixed =
        f->mixed.fetch_add(std::uint64_t(std::max(0, bytes)), std::memory_order_relaxed);
    if (!f->clip || bytes <= 0) return;
    const size_t frameBytes = size_t(std::max(1, f->format->bytesPerFrame()));
    feedClip(*f->clip, *f->format, f->firstFrame + size_t(mixed / frameBytes),
             static_cast<std::uint8_t*>(stream), size_t(bytes));
}

SdlAudio::~SdlAudio() {
    close();
}

bool SdlAudio::open(int channels) {
    if (open_) return true;
    quietSoundLibraries();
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
    int rate = 0, deviceChannels = 0;
    Uint16 fmt = 0;
    Mix_QuerySpec(&rate, &fmt, &deviceChannels);
    format_ = AudioDeviceFormat{rate, deviceChannels, fmt};
    channels = std::clamp(channels, 1, 256);
    Mix_AllocateChannels(channels);
    channelVoice_.assign(size_t(channels), 0);
    feeds_ = std::make_unique<ChannelFeed[]>(size_t(channels));
    // SDL_mixer keeps a channel's pause as the tick count it began at, so a pause at tick 0
    // would not hold.
    for (int i = 0; i < 20 && SDL_GetTicks() == 0; ++i)
        SDL_Delay(1);
    // The mixer does not say which device it opened; it is the only one this process opens.
    device_ = 0;
    for (SDL_AudioDeviceID id = 1; id <= 16 && device_ == 0; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) device_ = id;
    // Headroom for the sum of the voices; the limiter after the mix makes it up.
    Mix_MasterVolume(int(std::lround(MIX_MAX_VOLUME * std::pow(10.f, -kHeadroomDb / 20.f))));
    if (fmt == AUDIO_S16SYS || fmt == AUDIO_F32SYS) {
        limiter_ = std::make_unique<engine::PeakLimiter>(rate, deviceChannels, -1.5f, kHeadroomDb);
        Mix_SetPostMix(&SdlAudio::limitMix, this);
    }
    open_ = true;
    engine::log::info("audio: " + std::to_string(rate) + " Hz, " + std::to_string(deviceChannels) +
                      " channels out, " + std::to_string(channels) + " voices");
    return true;
}

void SdlAudio::limitMix(void* self, std::uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    if (!audio->limiter_ || bytes <= 0) return;
    const int frame = std::max(1, audio->format_.bytesPerFrame());
    const size_t frames = size_t(bytes / frame);
    if (audio->format_.sdlFormat == AUDIO_F32SYS)
        audio->limiter_->process(reinterpret_cast<float*>(stream), frames);
    else
        audio->limiter_->process(reinterpret_cast<std::int16_t*>(stream), frames);
}

void SdlAudio::close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [id, v] : voices_)
        halt(v);
    voices_.clear();
    // Chunks made with Mix_QuickLoad_RAW do not own their samples: free the chunks first,
    // the buffers go with the cache.
    for (auto& [key, s] : sounds_)
        if (s->chunk) Mix_FreeChunk(s->chunk);
    sounds_.clear();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    limiter_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    feeds_.reset();
    channelVoice_.clear();
    allPaused_ = false;
    open_ = false;
    device_ = 0;
}

const SdlAudio::Sound* SdlAudio::soundFor(const engine::SharedClip& clip, float pitch) {
    int steps = pitchSteps(pitch);
    auto key = std::make_pair(clip.get(), steps);
    auto it = sounds_.find(key);
    if (it != sounds_.end()) return it->second.get();
    auto s = std::make_unique<Sound>();
    s->source = clip;
    s->pitchSteps = steps;
    const size_t frameBytes = size_t(std::max(1, format_.bytesPerFrame()));
    if (feedsWithoutConversion(*clip, format_, float(steps) * kPitchStep)) {
        const size_t bytes = clip->samples.size() / size_t(clip->channels) * frameBytes;
        void* zeros = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (zeros != MAP_FAILED) {
            s->silence = static_cast<const std::uint8_t*>(zeros);
            s->silenceBytes = bytes;
        }
    }
    if (!s->silence) s->bytes = convertClip(*clip, format_, float(steps) * kPitchStep);
    s->frames = s->size() / frameBytes;
    if (s->size() > 0) s->chunk = Mix_QuickLoad_RAW(const_cast<std::uint8_t*>(s->data()), Uint32(s->size()));
    const Sound* raw = s.get();
    sounds_[key] = std::move(s);
    return raw;
}

// Silences the channel, then frees the tail it may have been playing. A second call does no harm,
// as the tail is cleared. The voice's map entry and channelVoice_ are left to the caller.
void SdlAudio::halt(Voice& v) {
    if (v.channel >= 0) {
        Mix_HaltChannel(v.channel);
        Mix_UnregisterAllEffects(v.channel);
    }
    if (v.tail) Mix_FreeChunk(v.tail);
    v.tail = nullptr;
}

bool SdlAudio::start(Voice& v, double seconds) {
    halt(v);
    v.sound = soundFor(v.params.clip, v.params.pitch);
    if (!v.sound || !v.sound->chunk || v.sound->frames == 0) return false;
    double pitch = double(v.sound->pitchSteps) * kPitchStep;
    size_t offset = seconds > 0 ? size_t(seconds / pitch * format_.sampleRate) : 0;
    if (offset >= v.sound->frames) {
        if (!v.params.loop) return false;
        offset = 0;
    }
    Mix_Chunk* chunk = v.sound->chunk;
    int loops = v.params.loop ? -1 : 0;
    if (offset > 0) {
        size_t skip = offset * size_t(format_.bytesPerFrame());
        v.tail = Mix_QuickLoad_RAW(const_cast<std::uint8_t*>(v.sound->data()) + skip,
                                   Uint32(v.sound->size() - skip));
        if (!v.tail) return false;
        chunk = v.tail;
        loops = 0; // update() brings a looping voice back to the start
    }
    int c = v.channel;
    ChannelFeed& f = feeds_[size_t(c)];
    f.mixed.store(0);
    f.clip = v.sound->silence ? v.sound->source.get() : nullptr;
    f.firstFrame = offset;
    f.format = &format_;
    Mix_RegisterEffect(c, &SdlAudio::feed, nullptr, &f);
    Mix_Volume(c, volume(v.params.gain)); // before the start, so a quiet sound has no loud first block
    // A voice started under a pause is paused before the device mixes again: the mixer's lock
    // is recursive, so holding it across both calls leaves no block in between.
    const bool startPaused = v.ownPause || allPaused_;
    if (startPaused && device_ != 0) SDL_LockAudioDevice(device_);
    const bool started = Mix_PlayChannel(c, chunk, loops) >= 0;
    if (started && startPaused) Mix_Pause(c);
    if (startPaused && device_ != 0) SDL_UnlockAudioDevice(device_);
    if (!started) {
        halt(v);
        return false;
    }
    v.startSeconds = double(offset) / format_.sampleRate * pitch;
    return true;
}

double SdlAudio::clipPosition(const Voice& v) const {
    if (!v.sound || v.channel < 0) return 0;
    double pitch = double(v.sound->pitchSteps) * kPitchStep;
    double frames = double(feeds_[size_t(v.channel)].mixed.load()) / std::max(1, format_.bytesPerFrame());
    double pos = v.startSeconds + frames / format_.sampleRate * pitch;
    double length = double(v.sound->frames) / format_.sampleRate * pitch;
    if (length <= 0) return 0;
    if (v.params.loop && !v.tail) pos = std::fmod(pos, length);
    return std::min(pos, length);
}

SdlAudio::Voice* SdlAudio::find(engine::VoiceId id) {
    return const_cast<Voice*>(std::as_const(*this).find(id));
}

// Returns a voice only while it still owns its channel and has sound left, so a finished one-shot
// is unknown at once, before update() removes it. A paused channel still counts as playing to the
// mixer.
const SdlAudio::Voice* SdlAudio::find(engine::VoiceId id) const {
    if (!open_ || id == 0) return nullptr;
    auto it = voices_.find(id);
    if (it == voices_.end()) return nullptr;
    const Voice& v = it->second;
    if (channelVoice_[size_t(v.channel)] != id) return nullptr;
    // A looping voice whose tail ran out is only waiting for update() to start over.
    if (!Mix_Playing(v.channel) && !(v.tail && v.params.loop)) return nullptr;
    return &v;
}

engine::VoiceId SdlAudio::play(const engine::VoiceParams& params) {
    if (!open_ || !params.clip) return 0;
    // Gives the first idle channel, or -1 when all are in use. A running voice is not cut off for
    // a new one.
    int c = Mix_GroupAvailable(-1);
    if (c < 0 || c >= int(channelVoice_.size())) {
        engine::log::debug("audio: every channel is busy, '" + params.clip->name + "' not played");
        return 0;
    }
    // The channel's previous voice has finished; forget it.
    if (engine::VoiceId old = channelVoice_[size_t(c)]) {
        auto it = voices_.find(old);
        if (it != voices_.end()) {
            halt(it->second);
            voices_.erase(it);
        }
        channelVoice_[size_t(c)] = 0;
    }
    engine::VoiceId id = ++nextId_;
    // References into a std::map survive later insertions, so `v` stays valid until its own entry
    // is erased.
    Voice& v = voices_[id];
    v.params = params;
    v.channel = c;
    channelVoice_[size_t(c)] = id;
    if (!start(v, 0)) {
        halt(v);
        voices_.erase(id);
        channelVoice_[size_t(c)] = 0;
        return 0;
    }
    return id;
}

void SdlAudio::stop(engine::VoiceId id) {
    Voice* v = find(id);
    if (!v) return;
    halt(*v);
    // The channel number is read from the voice, so this has to come before the erase.
    channelVoice_[size_t(v->channel)] = 0;
    voices_.erase(id);
}

void SdlAudio::pause(engine::VoiceId id) {
    if (Voice* v = find(id)) {
        v->ownPause = true;
        Mix_Pause(v->channel);
    }
}

void SdlAudio::resume(engine::VoiceId id) {
    if (Voice* v = find(id)) {
        v->ownPause = false;
        // Under a global pause only the voice's own flag is cleared; setAllPaused(false) starts
        // the channel later.
        if (!allPaused_) Mix_Resume(v->channel);
    }
}

void SdlAudio::setGain(engine::VoiceId id, float gain) {
    if (Voice* v = find(id)) {
        // Kept in params as well, because start() sets the volume again from there.
        v->params.gain = gain;
        Mix_Volume(v->channel, volume(gain));
    }
}

void SdlAudio::setPitch(engine::VoiceId id, float pitch) {
    Voice* v = find(id);
    if (!v) return;
    // A change within one step, such as 1.001 to 1.004, keeps the sound running without a restart.
    bool same = pitchSteps(pitch) == pitchSteps(v->params.pitch);
    // The clip time is kept, not the buffer frame: at 2 s, going from pitch 1 to 2 moves from
    // frame 88200 to 44100 at 44100 Hz.
    double at = clipPosition(*v);
    v->params.pitch = pitch;
    if (!same && !start(*v, at)) stop(id);
}

void SdlAudio::setLoop(engine::VoiceId id, bool loop) {
    Voice* v = find(id);
    if (!v || v->params.loop == loop) return;
    // Read before the flag changes, because clipPosition() wraps only loops: 7 s into a 3 s loop
    // is 1 s, but with the flag off it would be clamped to the end.
    double at = clipPosition(*v);
    v->params.loop = loop;
    if (!start(*v, at)) stop(id);
}

float SdlAudio::position(engine::VoiceId id) const {
    const Voice* v = find(id);
    return v ? float(clipPosition(*v)) : 0.f;
}

void SdlAudio::setPosition(engine::VoiceId id, float seconds) {
    Voice* v = find(id);
    if (!v) return;
    double length = v->params.clip->length();
    // Infinity goes to the clip's start like NaN, not to its end.
    double at = std::isfinite(seconds) ? std::clamp(double(seconds), 0.0, length) : 0.0;
    if (!start(*v, at)) stop(id);
}

bool SdlAudio::isPlaying(engine::VoiceId id) const {
    const Voice* v = find(id);
    // Looks at the voice's own pause only, so a voice held by setAllPaused() still counts as
    // playing.
    return v && !v->ownPause;
}

bool SdlAudio::isPaused(engine::VoiceId id) const {
    const Voice* v = find(id);
    return v && v->ownPause;
}

void SdlAudio::setAllPaused(bool paused) {
    // Stored even with no device open: open() leaves the flag alone, so voices started later begin
    // paused.
    allPaused_ = paused;
    if (!open_) return;
    for (auto& [id, v] : voices_) {
        // A voice that has lost its channel must not pause or resume the one that now has it.
        if (channelVoice_[size_t(v.channel)] != id) continue;
        if (paused)
            Mix_Pause(v.channel);
        else if (!v.ownPause)
            Mix_Resume(v.channel);
    }
}

void SdlAudio::update(float) {
    if (!open_) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        bool current = channelVoice_[size_t(v.channel)] == it->first;
        // The tail has run out, so the whole clip starts with endless repeats. start() frees the
        // tail, so this happens once for each mid-clip start. If it fails, the voice is dropped
        // below.
        if (current && !Mix_Playing(v.channel) && v.tail && v.params.loop && start(v, 0)) {
            ++it;
            continue;
        }
        if (!current || !Mix_Playing(v.channel)) {
            // The channel is halted only if it is still this voice's; otherwise that would cut off
            // another voice.
            if (current) {
                halt(v);
                channelVoice_[size_t(v.channel)] = 0;
            }
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace platform
