#include "framework/sound/sound_unit.h"

#include "engine/core/random.h"

namespace Tesk {

engine::AudioClip SoundUnit::audioClip() const {
    if (!_useRandomAudioClip) return _audioClip;
    // An empty list has nothing to draw; the fixed clip stands in rather than reading past it.
    if (_randomAudioClips.empty()) return _audioClip;
    return _randomAudioClips[static_cast<size_t>(
        engine::Random::range(0, static_cast<int>(_randomAudioClips.size())))];
}

float SoundUnit::volume() const {
    return _useRandomVolume ? engine::Random::range(_randomVolume.first, _randomVolume.second) : _volume;
}

float SoundUnit::pitch() const {
    return _useRandomPitch ? engine::Random::range(_randomPitch.first, _randomPitch.second) : _pitch;
}

} // namespace Tesk
