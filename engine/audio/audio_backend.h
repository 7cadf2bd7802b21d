// What a sound back end provides to the engine: voices that play one clip each with a gain,
// a pitch and a loop flag. The SDL back end implements it with real channels; the silent
// back end keeps the same state without a sound card (tests, headless runs).
#pragma once

#include <cstdint>

#include "engine/assets/audio_clip.h"

namespace engine {

// 0 never names a voice.
using VoiceId = std::uint64_t;

struct VoiceParams {
    SharedClip clip;
    float gain = 1;  // linear, 0 is silence
    float pitch = 1; // playback speed factor
    bool loop = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Whether play() reads the clip's samples. When not (nothing is heard), clips made from
    // recipes are not synthesised for it.
    virtual bool needsSamples() const { return true; }
    // Starts a voice at the clip's start; 0 when it cannot play (no clip, no free channel).
    // The clip's samples are made already when needsSamples().
    virtual VoiceId play(const VoiceParams& params) = 0;
    // Every call below ignores ids of voices that finished or never existed.
    virtual void stop(VoiceId id) = 0;
    virtual void pause(VoiceId id) = 0;
    virtual void resume(VoiceId id) = 0;
    virtual void setGain(VoiceId id, float gain) = 0;
    virtual void setPitch(VoiceId id, float pitch) = 0;
    virtual void setLoop(VoiceId id, bool loop) = 0;
    // Seconds into the clip; 0 for an unknown voice.
    virtual float position(VoiceId id) const = 0;
    virtual void setPosition(VoiceId id, float seconds) = 0;
    // Started, not finished, not stopped and not paused by pause(). A voice held by the
    // global pause still counts as playing: it goes on when the pause is lifted.
    virtual bool isPlaying(VoiceId id) const = 0;
    virtual bool isPaused(VoiceId id) const = 0;

    // A pause over every voice, on top of each voice's own pause: lifting it leaves voices
    // paused one by one still paused. Voices started meanwhile wait too.
    virtual void setAllPaused(bool paused) = 0;
    virtual bool allPaused() const = 0;

    // Once per frame with the real time that passed (a back end with its own audio thread
    // has nothing to do here).
    virtual void update(float /*realDt*/) {}
};

} // namespace engine
