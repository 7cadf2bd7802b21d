// The engine's one mixer: a tree of named groups under "Master", each with a volume in dB,
// volume parameters exposed by name (what settings screens and fades drive), the engine-wide
// pause (as when the app loses focus) and the sound back end every source plays through.
// While the back end is heard, the mixer has the clips still left as recipes made ahead on a
// background thread (ClipWarmUp), started as soon as a heard back end is set (or on the first
// frame it is heard) and cancelled as soon as it is not (a closed device, the silent back
// end, the mixer going away).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_warm_up.h"
#include "engine/core/engine.h"

namespace engine {

class AudioSource;
class AudioMixer;

// -80 dB and below is silence (0); 0 dB is unity gain.
float decibelsToLinear(float db);
// Inverse of decibelsToLinear, clamped to [-80, 20]; 0 gives -80.
float linearToDecibels(float linear);

class AudioMixerGroup {
public:
    const std::string& name() const { return name_; }
    AudioMixerGroup* parent() const { return parent_; }
    // dB in [-80, 20].
    float volume() const { return volumeDb_; }
    void setVolume(float db);
    // Linear gain of this group and all its parents.
    float gain() const;

private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
        : mixer_(&mixer), name_(std::move(name)), parent_(parent) {}
    AudioMixer* mixer_;
    std::string name_;
    AudioMixerGroup* parent_;
    float volumeDb_ = 0;
};

class AudioMixer : public EngineModule {
public:
    static constexpr float kMinDb = -80.f;
    static constexpr float kMaxDb = 20.f;

    // Without a back end the silent one is used.
    explicit AudioMixer(std::shared_ptr<AudioBackend> backend = nullptr);
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The engine's mixer, added on first use.
    static AudioMixer& of(Engine& engine);

    AudioBackend& backend() { return *backend_; }
    // Sources stop their voices on the old back end; the engine-wide pause carries over.
    void setBackend(std::shared_ptr<AudioBackend> backend);
    // The background making of clips, while one runs or has clips to hand over; null otherwise.
    ClipWarmUp* warmUp() { return warmUp_.get(); }

    AudioMixerGroup& master() { return *groups_.front(); }
    // Adds a group under `parent` (returns the existing one when the name is taken); null,
    // with a warning, when the parent is unknown.
    AudioMixerGroup* addGroup(const std::string& name, const std::string& parent = "Master");
    AudioMixerGroup* group(const std::string& name) const;

    // Exposes a group's volume under a parameter name; false when the group is unknown.
    bool exposeParameter(const std::string& parameter, const std::string& group);
    // dB, clamped to [-80, 20]; false (with a warning) for an unknown parameter.
    bool setFloat(const std::string& parameter, float db);
    bool getFloat(const std::string& parameter, float& db) const;

    // Holds every voice, as a listener pause; resumeAll leaves sources paused on their own
    // paused. The pauses are counted: several reasons (the app in the background, a request to
    // stop all time) each lift only their own, and sound returns when the last is lifted. A
    // resumeAll with no pause held does nothing.
    void pauseAll();
    void resumeAll();
    bool paused() const { return backend_->allPaused(); }

    // Pushes every source's gain to its voices (after a group volume changed).
    void refreshGains();

    void onAdded(Engine& engine) override { engine_ = &engine; }
    void onFrameBegin(Engine& engine) override;

private:
    friend class AudioSource;
    void registerSource(AudioSource& s);
    void unregisterSource(AudioSource& s);

    void warmUpClips(Engine& engine);

    Engine* engine_ = nullptr; // once added to one
    std::shared_ptr<AudioBackend> backend_;
    std::unique_ptr<ClipWarmUp> warmUp_;
    bool warmUpStarted_ = false; // for the current back end
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, AudioMixerGroup*> exposed_;
    std::vector<AudioSource*> sources_;
    int pauseHolds_ = 0;
};

} // namespace engine
