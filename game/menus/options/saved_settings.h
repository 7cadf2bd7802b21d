// The player's three on/off settings in the save store: music ↔ "music", sound ↔ "sound",
// vibration ↔ "vibration" (all on by default).
#pragma once

#include "game/shared/game_types.h"

namespace GameAssets::Scripts::UI::Options {

// The save key of a setting; throws std::invalid_argument for a value outside the three.
const char* SavedKey(SettingsType type);
// The saved value; on (the default) while the save store has not loaded.
bool SavedSetting(SettingsType type);
void SaveSetting(SettingsType type, bool on);

} // namespace GameAssets::Scripts::UI::Options
