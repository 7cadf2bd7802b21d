/*
 * Runs a clip's recipe at most once and fits its result to the announced length.
 */
#include "engine/assets/audio_clip.h"

#include "engine/core/log.h"

namespace engine {

void AudioClipData::prepare() {
    if (made()) return;
    auto make = std::move(synthesise);
    // Moving leaves a std::function unspecified; only this null makes made() true and later calls
    // return early.
    synthesise = nullptr;
    samples = make(ClipSynthesis{});
    const std::size_t want = frames * std::size_t(channels > 0 ? channels : 0);
    if (samples.size() != want) {
        log::warning("clip '" + name + "': its recipe made " + std::to_string(samples.size()) +
                     " samples, not the " + std::to_string(want) +
                     " announced; fitted to the announced length");
        samples.resize(want);
    }
}

} // namespace engine
