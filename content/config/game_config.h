// All of the game's configuration files, read and checked together once at start-up, before the
// saves load and before any scene is built: a bad file stops the game with one line naming the
// file, the field and the reason, instead of failing mid-game when a scene first needs it.
//
// A new configuration file joins by one field in GameConfig and one line in configFiles()
// (game_config.cpp): its name in assets/config and the parse function that fills the field.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/battle/battle_config.h"
#include "content/battle/player_config.h"
#include "content/boosters/booster_config.h"
#include "content/slot/slot_config.h"
#include "framework/localization/strings_localized_data.h"

namespace content {

struct GameConfig {
    GameAssets::Scripts::ImagesStorage images;
    GameAssets::Scripts::ReelLevelsContainer reelLevels;
    GameAssets::Scripts::MagicUpgradeDataContainer magicUpgrades;
    std::vector<MagicDefinitionConfig> magics;
    SlotGameConfig slotGame;
    std::vector<EnemyKindConfig> enemyKinds;
    GameAssets::Scripts::Stages::LocationsConfig locations; // checked against enemyKinds
    GameAssets::Scripts::StageXpContainer stageXp;
    BattleSceneConfig battleScene;
    BoosterCatalogue boosters;
    PlayerConfig player;
    // The texts of localization_main.csv, as the boot shows them.
    std::shared_ptr<const Tesk::Strings_LocalizedData> texts;
};

// One file of assets/config and how its text fills its part of a GameConfig (throws
// ConfigError; `source` is the file's name for messages).
struct ConfigFile {
    const char* name;
    void (*read)(const std::string& text, const std::string& source, GameConfig& into);
};
const std::vector<ConfigFile>& configFiles();

// Every file of configFiles() from <assetsDir>/config, in order; ConfigError for the first
// that cannot be read or is not valid.
GameConfig readGameConfig(const std::string& assetsDir);

// The configuration of this run. loadGameConfig reads it from assetsDir() (throws
// ConfigError); gameConfig() loads it on first use when nobody did.
const GameConfig& loadGameConfig();
const GameConfig& gameConfig();

} // namespace content
