// The makers of each clip of the sound kit (one function per sound).
#pragma once

#include "content/sound/synth.h"

namespace content::sound {

Buffer makeClick();
Buffer makeReelSpin(); // loop
Buffer makeReelStop();
Buffer makeCast(int element); // element index in kElementNames order
Buffer makeHit(int element);
Buffer makeVictory();
Buffer makeDefeat();
// Loops, made in `parts` pieces (bars part, part + parts, ...) that sum to the whole piece, so
// they can be made on several threads; the sum is normalised afterwards.
Buffer makeMenuMusic(int part, int parts);
Buffer makeBattleMusic(int part, int parts);
inline constexpr float kMusicPeak = 0.65f;

} // namespace content::sound
