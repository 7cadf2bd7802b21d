// The game's sounds, synthesised in code (the game ships no sound files).
//
// Clip names (stable): sfx/click, sfx/reel_spin (loop), sfx/reel_stop,
// sfx/cast/<Element> and sfx/hit/<Element> for Air Fire Lightning Water,
// sfx/victory, sfx/defeat (jingles), music/menu, music/battle, music/victory and music/defeat
// (loops).
// All clips are mono 44.1 kHz float PCM, peaks kept below 0.9. Loops are rendered circularly
// (whatever rings past the end wraps round to the start), so they repeat without a click.
//
// Registering the kit makes no samples: each clip is registered as its recipe, with its
// length, and is synthesised the first time it is really played (see AudioClipData), so a run
// that plays nothing, or plays without a sound device, makes none and exit waits for nothing.
// With a device that is heard the mixer's warm-up makes them ahead: the menu's music first
// (with several threads, as it plays at once), then the battle's, the interface's sounds and
// the rest.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/audio_clip.h"

namespace content {

inline constexpr int kSoundSampleRate = 44100;

// All clip names the sound kit registers, and the ones meant to be played looping.
std::vector<std::string> soundKitNames();
std::vector<std::string> soundKitLoopNames();

// Registers every clip as a recipe; returns how many.
size_t registerSoundKit(engine::AudioClipRegistry& registry);
// Every clip made now (tools and checks of the recipes), in soundKitNames() order.
std::vector<engine::AudioClipData> makeSoundKit();
// How many clips the kit has synthesised in this process so far.
std::uint64_t soundKitClipsMade();

} // namespace content
