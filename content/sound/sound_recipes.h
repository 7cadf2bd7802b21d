// The makers of each clip of the sound kit (one function per sound), and how long each clip
// is: the lengths are known without making anything, so the kit can register its clips at
// start-up and make their samples only when one is first played.
#pragma once

#include "content/sound/synth.h"

namespace content::sound {

// Seconds, by element index in kElementNames order where a sound has one per element.
inline constexpr double kClickSeconds = 0.07;
inline constexpr double kReelSpinSeconds = 0.75;
inline constexpr double kReelStopSeconds = 0.5;
inline constexpr double kCastSeconds[4] = {0.6, 0.7, 0.5, 0.6};
inline constexpr double kHitSeconds[4] = {0.35, 0.45, 0.35, 0.45};
inline constexpr double kVictorySeconds = 2.0;
inline constexpr double kDefeatSeconds = 2.2;
// The loops are whole bars of four beats.
inline constexpr double kMenuBeat = 0.6;
inline constexpr int kMenuBars = 4;
inline constexpr double kMenuMusicSeconds = kMenuBeat * 4 * kMenuBars;
inline constexpr double kBattleBeat = 60.0 / 126.0;
inline constexpr int kBattleBars = 8;
inline constexpr double kBattleMusicSeconds = kBattleBeat * 4 * kBattleBars;
// The result panels' loops, after their jingles.
inline constexpr double kVictoryBeat = 0.6;
inline constexpr double kVictoryMusicSeconds = kVictoryBeat * 4 * 4;
inline constexpr double kDefeatBeat = 0.8;
inline constexpr double kDefeatMusicSeconds = kDefeatBeat * 4 * 4;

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
Buffer makeVictoryMusic(int part, int parts);
Buffer makeDefeatMusic(int part, int parts);
inline constexpr float kMusicPeak = 0.65f;

} // namespace content::sound
