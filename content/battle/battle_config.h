// The battle's configuration read from assets/config/*.json: the enemy kinds (numbers and
// look), the locations with their levels and stages, the experience thresholds and the
// battle scene's values. Everything is checked when it loads: a missing or malformed field,
// a stage naming a kind that has no record, a level without any enemy or a negative amount
// throws ConfigError with the file, the field and the reason in one line.
#pragma once

#include <string>
#include <vector>

#include "content/slot/slot_config.h"
#include "engine/core/math.h"
#include "game/battle/experience.h"
#include "game/battle/stages.h"

namespace content {

// One kind of enemy: its numbers and how its model looks (an art kit model, tinted, scaled).
struct EnemyKindConfig {
    std::string enemyName;
    float damage = 0, attackSpeed = 1, maxHp = 1, moveSpeed = 0;
    int xp = 0;
    std::string art; // art kit model, e.g. "enemy_slime"
    engine::Color tint = engine::Color::white();
    float scale = 1;
};

struct BattleSceneConfig {
    float delayBetweenStages = 3;
    float stageSpawnDuration = 8;
    float spawnY = 320;         // spawn line on the 1080×1920 layout
    float playerY = -760;       // the player's feet on the layout
    float spawnHalfWidth = 220; // enemies spawn this far either side of the lane's middle (layout)
    float damageEffectDuration = 0.2f;
    engine::Color damageColor{1, 0.3f, 0.3f, 1};
};

std::vector<EnemyKindConfig> parseEnemyKinds(const std::string& text, const std::string& source);
GameAssets::Scripts::Stages::LocationsConfig parseLocations(const std::string& text,
                                                            const std::string& source);
GameAssets::Scripts::StageXpContainer parseStageXp(const std::string& text, const std::string& source);
BattleSceneConfig parseBattleScene(const std::string& text, const std::string& source);
// Every enemy name of every stage has a record, every level has a stage with an enemy.
void validateLocations(const GameAssets::Scripts::Stages::LocationsConfig& locations,
                       const std::vector<EnemyKindConfig>& kinds, const std::string& source);

// This run's, read and checked at start-up (content/config/game_config.h).
const std::vector<EnemyKindConfig>& loadEnemyKinds();
// Checked against the enemy kinds.
const GameAssets::Scripts::Stages::LocationsConfig& loadLocations();
// The text key of a location's name, by its index ("location_meadow", ...).
const char* locationNameKey(int index);
// The saved location and level a battle plays: the location clamped to the list, the level as
// saved (0 = the first).
struct PlayedLevel {
    int location = 0;
    int level = 0;
};
PlayedLevel playedLevel();
const GameAssets::Scripts::StageXpContainer& loadStageXp();
const BattleSceneConfig& loadBattleScene();

} // namespace content
