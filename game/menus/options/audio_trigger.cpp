/*
 * Gives the object a sound source at start, plays the clip if one is set, and schedules the
 * object's removal.
 */
#include "game/menus/options/audio_trigger.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

void AudioTrigger::onStarted() {
    auto* source = gameObject().addComponent<engine::AudioSource>();
    if (onClip) {
        source->setClip(onClip);
        source->play();
    }
    gameObject().destroy(time);
}

void AudioTrigger::Destroy() {
    gameObject().destroyNow();
}
