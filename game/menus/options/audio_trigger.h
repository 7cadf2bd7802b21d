// Plays a clip once from a sound source of its own and removes its object `time` seconds of
// game time later, with or without a clip.
#pragma once

#include "engine/assets/audio_clip.h"
#include "engine/core/component.h"

class AudioTrigger : public engine::Component {
public:
    float time = 3.f;
    engine::AudioClip onClip;

    // Removes the trigger's object at once.
    void Destroy();
    std::string typeName() const override { return "AudioTrigger"; }

protected:
    void onStarted() override;
};
