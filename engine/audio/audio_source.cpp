/*
 * Drives one clip voice and a list of one-shots on the mixer's back end, keeping only their ids
 * and the settings they are given. A setting is stored first and then pushed to the live voices it
 * concerns, so later plays start with it too. Disabling pauses the running voices and notes them
 * in held_, and enabling resumes just those. The back end is reached through mixer_, which is null
 * before creation and after either side is destroyed; playback calls then have no effect on
 * voices.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_mixer.h"
#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

AudioBackend* AudioSource::backend() const {
    return mixer_ ? &mixer_->backend() : nullptr;
}

void AudioSource::onCreated() {
    mixer_ = &AudioMixer::of(engine());
    mixer_->registerSource(*this);
}

void AudioSource::onEnabled() {
    if (auto* b = backend()) {
        for (VoiceId id : held_)
            b->resume(id);
    }
    held_.clear();
    // awakePlayed_ is never cleared, so disabling and enabling again does not restart the clip.
    if (playOnAwake_ && !awakePlayed_) {
        awakePlayed_ = true;
        play();
    }
}

void AudioSource::onDisabled() {
    held_.clear();
    auto* b = backend();
    if (!b) return;
    forEachVoice([&](VoiceId id) {
        // Voices already paused by pause() are left out of held_, so they stay paused when the
        // source is enabled again.
        if (b->isPlaying(id)) {
            b->pause(id);
            held_.push_back(id);
        }
    });
}

void AudioSource::onDestroyed() {
    // Needs mixer_ still set, since the back end is found through it.
    stopVoices();
    if (mixer_) mixer_->unregisterSource(*this);
    mixer_ = nullptr;
}

void AudioSource::update() {
    pruneFinished();
}

void AudioSource::pruneFinished() {
    auto* b = backend();
    if (!b) return;
    // isPlaying is false for a paused voice too, so both are asked; otherwise a paused one-shot
    // would be forgotten and could not be resumed.
    std::erase_if(oneShots_, [b](const OneShot& o) { return !b->isPlaying(o.id) && !b->isPaused(o.id); });
}

void AudioSource::setClip(AudioClip clip) {
    if (clip == clip_) return;
    if (auto* b = backend(); b && voice_) b->stop(voice_);
    voice_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::play() {
    auto* b = backend();
    if (!b || !isActiveAndEnabled()) {
        log::warning("audio source on '" + gameObject().name() + "' cannot play while disabled");
        return;
    }
    if (voice_) b->stop(voice_);
    voice_ = 0;
    // A clip the registry does not know leaves voice_ at 0, which means no voice.
    if (SharedClip clip = playable(clip_))
        voice_ = b->play({std::move(clip), effectiveGain(), pitch_, loop_});
}

SharedClip AudioSource::playable(const AudioClip& clip) const {
    AudioClipRegistry& clips = engine().clips();
    // Samples are made on the first play that is heard, not before.
    if (backend()->needsSamples()) clips.prepared(clip);
    return clips.share(clip);
}

void AudioSource::stop() {
    stopVoices();
}

void AudioSource::stopVoices() {
    // The ids are cleared only after this, as forEachVoice reads them from voice_ and oneShots_.
    if (auto* b = backend()) forEachVoice([b](VoiceId id) { b->stop(id); });
    voice_ = 0;
    oneShots_.clear();
    held_.clear();
}

void AudioSource::pause() {
    auto* b = backend();
    if (!b) return;
    forEachVoice([b](VoiceId id) { b->pause(id); });
    // Paused on purpose: enabling again must not resume it.
    held_.clear();
}

void AudioSource::resume() {
    auto* b = backend();
    if (!b) return;
    if (!isActiveAndEnabled()) {
        // Goes on when the source is enabled again.
        held_.clear();
        // Nothing may sound while disabled, so the paused voices are only noted here and onEnabled
        // resumes them.
        forEachVoice([&](VoiceId id) {
            if (b->isPaused(id)) held_.push_back(id);
        });
        return;
    }
    forEachVoice([b](VoiceId id) { b->resume(id); });
}

void AudioSource::playOneShot(const AudioClip& clip, float volumeScale) {
    auto* b = backend();
    if (!b || !isActiveAndEnabled()) {
        log::warning("audio source on '" + gameObject().name() + "' cannot play a one-shot while disabled");
        return;
    }
    SharedClip playing = playable(clip);
    if (!playing) return;
    pruneFinished();
    // There is no upper limit: a scale of 2 doubles the gain, while a negative one or NaN gives
    // silence.
    volumeScale = std::isnan(volumeScale) ? 0.f : std::max(0.f, volumeScale);
    // The scale is kept with the id so that applyGains can work out this voice's gain again after
    // a volume, mute or group change.
    if (VoiceId id = b->play({std::move(playing), effectiveGain(volumeScale), pitch_, false}))
        oneShots_.push_back({id, volumeScale});
}

bool AudioSource::isPlaying() const {
    auto* b = backend();
    if (!b) return false;
    bool playing = false;
    forEachVoice([&](VoiceId id) { playing = playing || b->isPlaying(id); });
    return playing;
}

float AudioSource::time() const {
    auto* b = backend();
    return b && voice_ ? b->position(voice_) : 0.f;
}

void AudioSource::setTime(float seconds) {
    if (auto* b = backend(); b && voice_ && !std::isnan(seconds))
        b->setPosition(voice_, std::max(0.f, seconds));
}

void AudioSource::setVolume(float v) {
    // std::clamp passes NaN on, so it is caught first and taken as silence.
    volume_ = std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f);
    applyGains();
}

void AudioSource::setMute(bool m) {
    mute_ = m;
    applyGains();
}

void AudioSource::setLoop(bool l) {
    loop_ = l;
    if (auto* b = backend(); b && voice_) b->setLoop(voice_, l);
}

void AudioSource::setPitch(float p) {
    // NaN falls back to normal speed; 0 is allowed.
    pitch_ = std::isnan(p) ? 1.f : std::clamp(p, 0.f, 3.f);
    if (auto* b = backend()) forEachVoice([&](VoiceId id) { b->setPitch(id, pitch_); });
}

void AudioSource::setOutputGroup(AudioMixerGroup* group) {
    group_ = group;
    applyGains();
}

float AudioSource::effectiveGain(float volumeScale) const {
    if (mute_) return 0.f;
    // With volume 0.5, scale 0.5 and a group at -20 dB (0.1), the result is 0.025.
    return volume_ * volumeScale * (group_ ? group_->gain() : 1.f);
}

void AudioSource::applyGains() {
    auto* b = backend();
    if (!b) return;
    if (voice_) b->setGain(voice_, effectiveGain());
    for (auto& o : oneShots_)
        b->setGain(o.id, effectiveGain(o.volumeScale));
}

void AudioSource::detachFromMixer() {
    // The back end goes with the mixer, and so do the voices.
    voice_ = 0;
    oneShots_.clear();
    held_.clear();
    // The mixer owns its groups, so this pointer would dangle once it is gone.
    group_ = nullptr;
    mixer_ = nullptr;
}

void AudioSource::dump(DumpWriter& w) const {
    w.set("clip", engine().clips().nameOf(clip_));
    w.set("playing", isPlaying());
    w.set("time", time());
    w.set("volume", volume_);
    w.set("mute", mute_);
    w.set("loop", loop_);
    w.set("pitch", pitch_);
}

} // namespace engine
