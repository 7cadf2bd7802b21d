// The short sound of a cast or a hit: a copy of a sound template plays once through the audio
// source on its object, is silent while the "sound" setting is off (and follows the setting
// switches while it lives), pauses and resumes with the game, and removes itself after a
// fixed time. The source starts by itself when the object is created.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/signal.h"

namespace GameAssets::Scripts {

class MagicSoundController : public engine::Component {
public:
    static constexpr float DefaultDestroyTime = 1;

    engine::Handle<engine::AudioSource> audioSource; // the one on the same object
    float timeToDestroy = 1;
    bool UseDefaultDestroyTime = true;

    void ChangeSound();
    void PauseSound();
    void ResumeSound();

    std::string typeName() const override { return "MagicSoundController"; }
    void dump(engine::DumpWriter& w) const override;

protected:
    void onCreated() override;
    void onDestroyed() override;

private:
    engine::Connection settingsChanged_, paused_, resumed_;
};

} // namespace GameAssets::Scripts
