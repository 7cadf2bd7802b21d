// The game's sounds, synthesised in code at start-up (the game ships no sound files).
//
// Clip names (stable): sfx/click, sfx/reel_spin (loop), sfx/reel_stop,
// sfx/cast/<Element> and sfx/hit/<Element> for Air Fire Lightning Water,
// sfx/victory, sfx/defeat (jingles), music/menu and music/battle (loops).
// All clips are mono 44.1 kHz float PCM, peaks kept below 0.9. Loops are rendered circularly
// (whatever rings past the end wraps round to the start), so they repeat without a click.
#pragma once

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

} // namespace content
