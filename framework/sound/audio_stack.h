// A growing pool of audio sources on one object, so several effects can overlap: a free
// (not playing) source is reused, otherwise a new one is added. The pool never shrinks.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace Tesk {

class AudioStack : public engine::Component {
public:
    engine::AudioSource* GetAudioSource();
    size_t count() const { return _audioSources.size(); }
    std::string typeName() const override { return "AudioStack"; }

private:
    std::vector<engine::Handle<engine::AudioSource>> _audioSources;
};

} // namespace Tesk
