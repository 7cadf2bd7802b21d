// The slot machine's configuration read from assets/config/*.json: icons, reel levels,
// upgrade steps and prices, the magic definitions' identifying values and the slot game's
// scene values. A missing or malformed file or field throws ConfigError with the file, the
// field and the reason in one line.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/magic/images_storage.h"
#include "game/magic/magic_upgrade_data_container.h"
#include "game/shared/game_types.h"
#include "game/slot_machine/slot_info.h"

namespace content {

class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The identifying values of one magic definition.
struct MagicDefinitionConfig {
    GameAssets::Scripts::MagicClass magicClass = GameAssets::Scripts::MagicClass::Air;
    GameAssets::Scripts::ItemGrade itemGrade = GameAssets::Scripts::ItemGrade::Common;
    float startDamage = 0;
    int reelCooldown = 0;
    std::string kind = "Fireball";       // which magic it is (content/magic/magic_builder.h)
    std::map<std::string, float> tuning; // the kind's values by name; missing ones keep defaults
};

// What the battle scene sets on its slot game.
struct SlotGameConfig {
    float timeForStop = 1;
    float symbolCoefficent = 1;
    float scaleSize = 1;
    float rowPositionY = 0; // centre of the reel row on the 1080×1920 layout
    std::map<GameAssets::Scripts::MagicClass, std::string> substrateSprites;
};

// The assets folder: empty until the program sets the one it found (beside its executable,
// in the install prefix, or the source tree for a run from the build tree).
void setAssetsDir(std::string dir);
const std::string& assetsDir();

// Path of a file in assets/config.
std::string configPath(const std::string& fileName);

// From JSON text; `source` names the file in messages.
GameAssets::Scripts::ImagesStorage parseImagesStorage(const std::string& text, const std::string& source);
GameAssets::Scripts::ReelLevelsContainer parseReelLevels(const std::string& text, const std::string& source);
GameAssets::Scripts::MagicUpgradeDataContainer parseMagicUpgrades(const std::string& text,
                                                                  const std::string& source);
std::vector<MagicDefinitionConfig> parseMagicDefinitions(const std::string& text, const std::string& source);
SlotGameConfig parseSlotGame(const std::string& text, const std::string& source);

// This run's, read and checked at start-up with every other file (content/config/game_config.h).
const GameAssets::Scripts::ImagesStorage& loadImagesStorage();
const GameAssets::Scripts::ReelLevelsContainer& loadReelLevels();
const GameAssets::Scripts::MagicUpgradeDataContainer& loadMagicUpgrades();
const std::vector<MagicDefinitionConfig>& loadMagicDefinitions();
const SlotGameConfig& loadSlotGame();

// The largest configuration file (or table) read; the shipped ones are under 20 KiB.
constexpr std::uintmax_t kMaxConfigFileBytes = 4u << 20;
// The whole text of a regular file of at most kMaxConfigFileBytes; ConfigError
// "<path>: (file): cannot read: <reason>" for anything else (missing, a folder, a device, a
// FIFO, too large).
std::string readConfigFile(const std::string& path);

} // namespace content
