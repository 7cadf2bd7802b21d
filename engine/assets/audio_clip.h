// Audio clips: PCM samples made in code (the game ships no sound files), entries of the
// engine's clip registry (Engine::clips()) reached through AudioClip handles.
//
// A clip may be registered as a recipe: its format and length are known at once, and its
// samples are made the first time something needs them (a back end that really plays), so a
// run that plays nothing, or plays through the silent back end, makes none. A back end that
// is heard also has them made ahead on a background thread (see ClipWarmUp), so a first play
// rarely pays for the synthesis.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "engine/assets/clip_samples.h"
#include "engine/assets/registry.h"

namespace engine {

// How a recipe is being run.
struct ClipSynthesis {
    // Set when nobody wants the result any more (the warm-up is cancelled): a long recipe
    // checks it now and then and returns early; what it returns is then dropped.
    std::stop_token stop;
    // On the warm-up thread: make the clip on this one thread, leaving the other cores to
    // the frame, until hurried(). Otherwise someone is waiting for it, so a recipe may use
    // several threads.
    bool background = false;
    // Set while a play waits for this clip: a recipe made in pieces may make the rest with
    // several threads.
    const std::atomic<bool>* hurry = nullptr;
    bool stopRequested() const { return stop.stop_requested(); }
    bool hurried() const { return hurry && hurry->load(std::memory_order_relaxed); }
};

struct AudioClipData {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    // Interleaved samples, kept in 16 bits; empty until made for a clip registered with a
    // recipe.
    ClipSamples samples;
    // Makes the samples (AudioClipRegistry::prepared runs it once, then drops it): floats in
    // [-1, 1], kept as ClipSamples (on the thread that runs the recipe). What it
    // makes is fitted to `frames` (with a warning when it differs), so the length never
    // changes when the samples arrive. It may run on the warm-up thread, so it must not touch
    // state the main thread uses without synchronisation.
    std::function<ClipSamples(const ClipSynthesis&)> synthesise;
    // Frames the recipe makes; only read while the samples are not made.
    std::size_t frames = 0;
    // Clips with a lower value are warmed up first (then in registration order): what is
    // likely to be played soonest.
    int warmUpOrder = 0;
    // Played about as soon as the device opens (the first scene's music): warmed up before
    // every other clip and with several threads, as a play would make it, so it is ready in
    // time; the others are made on the warm-up's one thread.
    bool wantedAtOnce = false;

    bool made() const { return !synthesise; }
    std::size_t frameCount() const {
        if (!made()) return frames;
        return channels > 0 ? samples.size() / std::size_t(channels) : 0;
    }
    float length() const { return sampleRate > 0 ? float(frameCount()) / float(sampleRate) : 0.f; }
    void prepare();
};

using AudioClip = AssetHandle<AudioClipData>;
using AudioClipRegistry = AssetRegistry<AudioClipData>;
// A clip's entry held by what plays it, so it outlives a clear() of the registry.
using SharedClip = std::shared_ptr<const AudioClipData>;

} // namespace engine
