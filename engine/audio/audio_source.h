// A component that plays clips through the engine's mixer: one clip voice (play, stop,
// pause, resume, loop, pitch, seek) plus any number of one-shots. Its gain is its volume
// times the gains of its output group and that group's parents. It pauses while its object
// or itself is disabled and stops when destroyed.
#pragma once

#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace engine {

class AudioMixer;
class AudioMixerGroup;

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(AudioClip clip) : clip_(std::move(clip)) {}

    const AudioClip& clip() const { return clip_; }
    // A different clip stops the clip voice.
    void setClip(AudioClip clip);

    // From the clip's start (restarts when already playing). Ignored, with a warning, while
    // the source is disabled.
    void play();
    // Stops the clip voice and the one-shots.
    void stop();
    // Pauses / resumes the clip voice and the one-shots.
    void pause();
    void resume();
    // Plays `clip` once over whatever plays, at volume × volumeScale.
    void playOneShot(const AudioClip& clip, float volumeScale = 1);

    // True while the clip voice or a one-shot plays (not paused, not finished).
    bool isPlaying() const;
    // Seconds into the clip voice; 0 when it does not play.
    float time() const;
    void setTime(float seconds);

    float volume() const { return volume_; }
    void setVolume(float v); // clamped to [0, 1]
    bool mute() const { return mute_; }
    void setMute(bool m);
    bool loop() const { return loop_; }
    void setLoop(bool l);
    float pitch() const { return pitch_; }
    void setPitch(float p); // clamped to [0, 3]
    // Plays when first enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool p) { playOnAwake_ = p; }

    // Null: the source is heard at its own volume, outside the mixer's groups.
    AudioMixerGroup* outputGroup() const { return group_; }
    void setOutputGroup(AudioMixerGroup* group);

    // Linear gain its voices get: 0 when muted, else volume × volumeScale × group gains.
    float effectiveGain(float volumeScale = 1) const;
    // The clip voice (0 when none), for back-end checks.
    VoiceId voice() const { return voice_; }

    std::string typeName() const override { return "AudioSource"; }
    void dump(DumpWriter& w) const override;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;
    void update() override;

private:
    friend class AudioMixer;
    struct OneShot {
        VoiceId id;
        float volumeScale;
    };
    AudioBackend* backend() const;
    // The clip's entry for a voice, its samples made when the back end plays them; null when
    // the handle names no clip of this engine.
    SharedClip playable(const AudioClip& clip) const;
    void applyGains();
    void stopVoices();
    void detachFromMixer();
    void pruneFinished();
    template <class F> void forEachVoice(F&& f) const {
        if (voice_) f(voice_);
        for (auto& o : oneShots_)
            f(o.id);
    }

    AudioClip clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool mute_ = false;
    bool loop_ = false;
    bool playOnAwake_ = false;
    bool awakePlayed_ = false;
    AudioMixer* mixer_ = nullptr;
    AudioMixerGroup* group_ = nullptr;
    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
    // Voices paused because the source was disabled, resumed when it is enabled again.
    std::vector<VoiceId> held_;
};

} // namespace engine
