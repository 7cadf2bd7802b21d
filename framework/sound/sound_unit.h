// A configured sound: which channel it plays on, how (once, looping, as a one-shot) and its
// clip, volume and pitch, each optionally drawn at random on every read.
#pragma once

#include <utility>
#include <vector>

#include "engine/assets/audio_clip.h"

namespace Tesk {

enum class SoundChannel { Music = 0, SFX = 1 };

class SoundUnit {
public:
    enum class PlayType { Simple = 0, Loop = 1, OneShot = 2 };

    SoundChannel _channel = SoundChannel::SFX;
    PlayType _playType = PlayType::Simple;
    engine::AudioClip _audioClip;
    std::vector<engine::AudioClip> _randomAudioClips;
    float _volume = 1.f;
    std::pair<float, float> _randomVolume{1.f, 1.f};
    float _pitch = 1.f;
    std::pair<float, float> _randomPitch{1.f, 1.f};
    bool _useRandomAudioClip = false;
    bool _useRandomVolume = false;
    bool _useRandomPitch = false;

    SoundChannel channel() const { return _channel; }
    PlayType playType() const { return _playType; }
    // Each read draws anew when the random form is on.
    engine::AudioClip audioClip() const;
    float volume() const;
    float pitch() const;
};

} // namespace Tesk
