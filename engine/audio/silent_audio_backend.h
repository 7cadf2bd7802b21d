// The default sound back end: plays nothing but keeps every voice's state (position advanced
// by real time times pitch, voices without loop finishing at the clip's end), so behaviour
// can be checked without a sound card.
#pragma once

#include <map>

#include "engine/audio/audio_backend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    struct Voice {
        VoiceParams params;
        float position = 0; // seconds
        bool paused = false;
    };

    // Only lengths matter here.
    bool needsSamples() const override { return false; }
    VoiceId play(const VoiceParams& params) override;
    void stop(VoiceId id) override;
    void pause(VoiceId id) override;
    void resume(VoiceId id) override;
    void setGain(VoiceId id, float gain) override;
    void setPitch(VoiceId id, float pitch) override;
    void setLoop(VoiceId id, bool loop) override;
    float position(VoiceId id) const override;
    void setPosition(VoiceId id, float seconds) override;
    bool isPlaying(VoiceId id) const override;
    bool isPaused(VoiceId id) const override;
    void setAllPaused(bool paused) override { allPaused_ = paused; }
    bool allPaused() const override { return allPaused_; }
    void update(float realDt) override;

    // Null once the voice finished or was stopped.
    const Voice* voice(VoiceId id) const;
    size_t voiceCount() const { return voices_.size(); }
    const std::map<VoiceId, Voice>& voices() const { return voices_; }

private:
    Voice* find(VoiceId id);
    std::map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 0;
    bool allPaused_ = false;
};

} // namespace engine
