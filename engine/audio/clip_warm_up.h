// Makes the samples of clips registered as recipes ahead of their first play, on one
// background thread, so a first play does not stall its frame on the synthesis. The mixer
// starts one when its back end is heard (never for the silent back end, so a headless run
// starts no thread). The registry stays a main-thread object: the worker runs the recipes it
// was handed and leaves each result in a job of its own, and the main thread moves finished
// ones into the registry (publish, once a frame).
//
// Each clip is made exactly once. A play that comes before the worker reached its clip makes
// the clip at once on the main thread, as without a warm-up, so music starts on time (the
// worker then skips it); a play that comes while the worker is making it waits for that
// result rather than starting over.
#pragma once

#include <cstddef>
#include <memory>
#include <thread>

#include "engine/assets/audio_clip.h"

namespace engine {

class ClipWarmUp {
public:
    // Takes over the recipe of every clip of `clips` not made yet and starts the worker on
    // them, lowest warmUpOrder first, then in registration order; starts no thread when
    // every clip is made.
    explicit ClipWarmUp(AudioClipRegistry& clips);
    // Cancels (see cancel()).
    ~ClipWarmUp();
    ClipWarmUp(const ClipWarmUp&) = delete;
    ClipWarmUp& operator=(const ClipWarmUp&) = delete;

    // Main thread: hands the clips the worker has finished to their entries (unless the entry
    // was replaced or cleared meanwhile); returns how many were handed over.
    std::size_t publish(AudioClipRegistry& clips);
    // Stops the worker between clips, or inside one at the recipe's own grain, and joins it.
    // Clips it did not finish stay recipes, made on their first play as without a warm-up.
    void cancel();
    // Blocks until the worker has gone through its list or was cancelled.
    void waitUntilIdle() const;
    // The worker has stopped and every clip it finished was handed over.
    bool finished() const;
    // Clips handed to the worker at the start.
    std::size_t clipCount() const;

private:
    struct Job;
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::jthread worker_; // last: stopped and joined before the rest goes
};

} // namespace engine
