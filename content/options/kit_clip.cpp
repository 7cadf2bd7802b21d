/*
 * Looks the named clip up on each update until the registry has it, then acts once: it sets the
 * clip on the source beside it and, if asked, starts it, preferably through the AudioController.
 */
#include "content/options/kit_clip.h"

#include "engine/assets/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/audio/audio_controller.h"

namespace content {

void KitClip::update() {
    if (done_) return;
    engine::AudioClip clip = engine().clips().find(clipName);
    if (!clip) return;
    // Set before the source is looked up, so an object without one stops trying as well.
    done_ = true;
    auto* source = gameObject().getComponent<engine::AudioSource>();
    if (!source) return;
    source->setClip(clip);
    if (!playWhenLoaded) return;
    if (auto* controller = gameObject().getComponent<GameAssets::Scripts::Audio::AudioController>())
        controller->PlayAudio();
    else
        source->play();
}

} // namespace content
