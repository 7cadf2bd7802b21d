// The game's sounds, synthesised in code at start-up (the game ships no sound files).
//
// Clip names (stable): sfx/click, sfx/reel_spin (loop), sfx/reel_stop,
// sfx/cast/<Element> and sfx/hit/<Element> for Air Fire Lightning Water,
// sfx/victory, sfx/defeat (jingles), music/menu and music/battle (loops).
// All clips are mono 44.1 kHz float PCM, peaks kept below 0.9. Loops are rendered circularly
// (whatever rings past the end wraps round to the start), so they repeat without a click.
#pragma once

#include <future>
#include <string>
#include <vector>

#include "engine/assets/audio_clip.h"

namespace content {

inline constexpr int kSoundSampleRate = 44100;

// All clip names the sound kit registers, and the ones meant to be played looping.
std::vector<std::string> soundKitNames();
std::vector<std::string> soundKitLoopNames();

// Registers every clip; returns the number of samples made.
size_t registerSoundKit(engine::AudioClipRegistry& registry = engine::AudioClipRegistry::shared());
// The synthesis alone (safe off the main thread) and the registration of its result.
std::vector<engine::AudioClipData> makeSoundKit();
size_t addSoundKit(std::vector<engine::AudioClipData> clips,
                   engine::AudioClipRegistry& registry = engine::AudioClipRegistry::shared());

// Makes the sound kit on a worker thread so start-up does not wait for it; the clips are
// registered (on the calling thread) by the poll that finds them ready.
class SoundKitLoader {
public:
    SoundKitLoader();
    ~SoundKitLoader();
    SoundKitLoader(const SoundKitLoader&) = delete;
    SoundKitLoader& operator=(const SoundKitLoader&) = delete;
    // True once the clips are registered.
    bool poll(engine::AudioClipRegistry& registry = engine::AudioClipRegistry::shared());
    // Waits for the clips and registers them.
    void finish(engine::AudioClipRegistry& registry = engine::AudioClipRegistry::shared());

private:
    std::future<std::vector<engine::AudioClipData>> pending_;
};

} // namespace content
