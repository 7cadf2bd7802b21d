/*
 * Models playback as a map of voices whose positions move on in update. A voice exists from play
 * until it is stopped or reaches its end, after which setters ignore its id and queries answer 0,
 * false or null.
 */
#include "engine/audio/silent_audio_backend.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceId SilentAudioBackend::play(const VoiceParams& params) {
    if (!params.clip) return 0;
    // Ids count up from 1, which leaves 0 to mean no voice, and an ended voice's id is not handed
    // to the next one.
    VoiceId id = ++nextId_;
    voices_[id] = Voice{params, 0.f, false};
    return id;
}

SilentAudioBackend::Voice* SilentAudioBackend::find(VoiceId id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

const SilentAudioBackend::Voice* SilentAudioBackend::voice(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

void SilentAudioBackend::stop(VoiceId id) {
    voices_.erase(id);
}
void SilentAudioBackend::pause(VoiceId id) {
    if (auto* v = find(id)) v->paused = true;
}
void SilentAudioBackend::resume(VoiceId id) {
    if (auto* v = find(id)) v->paused = false;
}
void SilentAudioBackend::setGain(VoiceId id, float gain) {
    if (auto* v = find(id)) v->params.gain = gain;
}
void SilentAudioBackend::setPitch(VoiceId id, float pitch) {
    if (auto* v = find(id)) v->params.pitch = pitch;
}
void SilentAudioBackend::setLoop(VoiceId id, bool loop) {
    if (auto* v = find(id)) v->params.loop = loop;
}
float SilentAudioBackend::position(VoiceId id) const {
    auto* v = voice(id);
    return v ? v->position : 0.f;
}
void SilentAudioBackend::setPosition(VoiceId id, float seconds) {
    // play refuses a null clip, so the clip can be read here. A voice set to the very end
    // finishes, or wraps if looped, on the next update that advances it.
    if (auto* v = find(id)) v->position = std::clamp(seconds, 0.f, v->params.clip->length());
}
bool SilentAudioBackend::isPlaying(VoiceId id) const {
    auto* v = voice(id);
    // The engine-wide pause is not counted: a voice it holds still reports as playing.
    return v && !v->paused;
}
bool SilentAudioBackend::isPaused(VoiceId id) const {
    auto* v = voice(id);
    return v && v->paused;
}

void SilentAudioBackend::update(float realDt) {
    if (allPaused_ || realDt <= 0) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        bool finished = false;
        if (!v.paused) {
            const float length = v.params.clip->length();
            v.position += realDt * std::max(0.f, v.params.pitch);
            // Wrapping keeps the overshoot: in a 2 s loop, 2.2 s becomes 0.2 s, and a step longer
            // than several loops also lands in range.
            if (v.position >= length) {
                // An empty clip cannot loop: it would never advance.
                if (v.params.loop && length > 0)
                    v.position = std::fmod(v.position, length);
                else
                    finished = true;
            }
        }
        it = finished ? voices_.erase(it) : std::next(it);
    }
}

} // namespace engine
