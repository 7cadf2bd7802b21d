/*
 * Turns group volumes in dB into linear gains and keeps the sources, the pause count and the clip
 * warm-up in step with the current back end. A volume change, made directly or through an exposed
 * parameter, ends in refreshGains, which has each registered source recompute its gain and pass it
 * to its voices. Sources are held as raw pointers, so each has to unregister before it goes, or be
 * detached by the mixer's destructor.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"

namespace engine {

float decibelsToLinear(float db) {
    if (!(db > AudioMixer::kMinDb)) return 0.f; // also NaN
    // Twenty dB is a factor of ten in amplitude: -20 dB gives 0.1, and anything above 20 dB is
    // capped at 10.
    return std::pow(10.f, std::min(db, AudioMixer::kMaxDb) / 20.f);
}

float linearToDecibels(float linear) {
    if (!(linear > 0)) return AudioMixer::kMinDb;
    return std::clamp(20.f * std::log10(linear), AudioMixer::kMinDb, AudioMixer::kMaxDb);
}

void AudioMixerGroup::setVolume(float db) {
    // std::clamp would let NaN through and it would be stored; the old volume stays instead.
    if (std::isnan(db)) return;
    volumeDb_ = std::clamp(db, AudioMixer::kMinDb, AudioMixer::kMaxDb);
    mixer_->refreshGains();
}

float AudioMixerGroup::gain() const {
    float g = 1;
    // Gains multiply up the tree: a group at -20 dB under a Master at -20 dB gives 0.1 × 0.1 =
    // 0.01.
    for (const AudioMixerGroup* p = this; p; p = p->parent_)
        g *= decibelsToLinear(p->volumeDb_);
    return g;
}

AudioMixer::AudioMixer(std::shared_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_shared<SilentAudioBackend>()) {
    // Master has to stay first, as master() returns the front. Groups are held by pointer, so
    // those handed out survive growth of the vector.
    groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, "Master", nullptr)));
}

AudioMixer::~AudioMixer() {
    warmUp_.reset(); // exit waits for no clip nobody will hear
    auto sources = sources_;
    for (auto* s : sources)
        s->detachFromMixer();
}

AudioMixer& AudioMixer::of(Engine& engine) {
    if (auto* m = engine.module<AudioMixer>()) return *m;
    return *engine.addModule(std::make_shared<AudioMixer>());
}

void AudioMixer::setBackend(std::shared_ptr<AudioBackend> backend) {
    if (!backend || backend == backend_) return;
    // Voice ids belong to the back end that issued them, so they are stopped while backend_ is
    // still the old one.
    for (auto* s : sources_)
        s->stopVoices();
    backend->setAllPaused(backend_->allPaused());
    backend_ = std::move(backend);
    warmUpStarted_ = false;
    // The device has just opened: the sooner the worker starts, the likelier the first
    // scene's music is made before it plays.
    if (engine_) warmUpClips(*engine_);
}

AudioMixerGroup* AudioMixer::addGroup(const std::string& name, const std::string& parent) {
    if (auto* existing = group(name)) return existing;
    AudioMixerGroup* p = group(parent);
    if (!p) {
        log::warning("audio mixer: no group '" + parent + "' to put '" + name + "' under");
        return nullptr;
    }
    groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, name, p)));
    return groups_.back().get();
}

AudioMixerGroup* AudioMixer::group(const std::string& name) const {
    for (auto& g : groups_)
        if (g->name() == name) return g.get();
    return nullptr;
}

bool AudioMixer::exposeParameter(const std::string& parameter, const std::string& groupName) {
    AudioMixerGroup* g = group(groupName);
    if (!g) {
        log::warning("audio mixer: cannot expose '" + parameter + "', no group '" + groupName + "'");
        return false;
    }
    // A parameter name already in use is moved to the new group.
    exposed_[parameter] = g;
    return true;
}

bool AudioMixer::setFloat(const std::string& parameter, float db) {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) {
        log::warning("audio mixer: no exposed parameter '" + parameter + "'");
        return false;
    }
    it->second->setVolume(db);
    return true;
}

bool AudioMixer::getFloat(const std::string& parameter, float& db) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    db = it->second->volume();
    return true;
}

void AudioMixer::pauseAll() {
    if (pauseHolds_++ == 0) backend_->setAllPaused(true);
}

void AudioMixer::resumeAll() {
    // Without this the count would drop to -1, and the next pauseAll would not find 0 and would
    // pause nothing.
    if (pauseHolds_ == 0) return;
    if (--pauseHolds_ == 0) backend_->setAllPaused(false);
}

void AudioMixer::refreshGains() {
    for (auto* s : sources_)
        s->applyGains();
}

void AudioMixer::onFrameBegin(Engine& engine) {
    backend_->update(engine.time().unscaledDeltaTime);
    warmUpClips(engine);
}

void AudioMixer::warmUpClips(Engine& engine) {
    if (!backend_->needsSamples()) {
        warmUp_.reset(); // what it would make is never heard
        return;
    }
    // The flag outlives the warm-up, so it runs once per back end; recipes registered later are
    // made on their first heard play.
    if (!warmUpStarted_) {
        warmUpStarted_ = true;
        warmUp_ = std::make_unique<ClipWarmUp>(engine.clips());
    }
    if (!warmUp_) return;
    warmUp_->publish(engine.clips());
    if (warmUp_->finished()) warmUp_.reset();
}

void AudioMixer::registerSource(AudioSource& s) {
    sources_.push_back(&s);
}

void AudioMixer::unregisterSource(AudioSource& s) {
    std::erase(sources_, &s);
}

} // namespace engine
