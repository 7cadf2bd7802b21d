/*
 * Scans the pool in insertion order for an idle source. The returned source counts as idle until
 * the caller starts it, so two requests in a row may yield the same one.
 */
#include "framework/sound/audio_stack.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace Tesk {

engine::AudioSource* AudioStack::GetAudioSource() {
    std::erase_if(_audioSources, [](const auto& h) { return h.gone(); });
    for (auto& h : _audioSources)
        if (auto* s = h.get(); s && !s->isPlaying()) return s;
    auto* source = gameObject().addComponent<engine::AudioSource>();
    _audioSources.push_back(source->handle<engine::AudioSource>());
    return source;
}

} // namespace Tesk
