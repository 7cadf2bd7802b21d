// The names this game gives to engine facilities that a game names itself: its data folder
// and its physics layers.
#pragma once

namespace app {

// Under $XDG_DATA_HOME (or ~/.local/share).
inline constexpr const char* kDataFolderName = "spellreel";

inline constexpr int kEnemyLayer = 8;
inline constexpr const char* kEnemyLayerName = "Enemy";

// Names the game's physics layers in the engine's table (safe to call again).
void nameGameLayers();

} // namespace app
