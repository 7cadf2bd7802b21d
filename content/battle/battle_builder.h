// What the battle scene gets of the enemies: the enemy models made from the art kit, the enemy
// shell template, the damage pop-up template, and the battle's lane with the spawner at its
// top, the wave label, the experience bar and the canvas the damage numbers float on.
#pragma once

#include <memory>
#include <vector>

#include "content/battle/battle_config.h"
#include "content/battle/player_config.h"
#include "engine/core/engine.h"
#include "engine/core/object_template.h"
#include "game/battle/enemy_stats.h"

namespace GameAssets::Scripts {
class EnemySpawner;
class DamageableEntity;
class Player;
} // namespace GameAssets::Scripts

namespace content {

inline constexpr const char* kEnemyLayerName = "Enemy";
inline constexpr float kPixelsPerUnit = 100;   // the scene camera's: 1920 layout pixels = 19.2 units
inline constexpr float kEnemyBodyWidth = 1.6f; // an enemy model's hit box at scale 1, in units

// The battle screen's layers, bottom to top: the world; the enemies' health bars (the first
// enemy's at kEnemyHealthBarsOrder, each later one lower, behind it), so that like the enemies
// themselves they pass under the interface; the interface (order 0); the damage numbers; and
// every modal (the booster choice, the result panels, the options, the service panels), each
// above kDamagePopupsOrder, so a modal covers the battle and its numbers.
inline constexpr int kEnemyHealthBarsOrder = -1;
inline constexpr int kDamagePopupsOrder = 10;

// The art kit's enemy models as skeleton models with the enemy animations (once per engine).
void registerEnemyModels(engine::Engine& engine);

// A kind's model: the art kit model, tinted and scaled, with its hit box on the "Enemy" layer.
engine::ObjectTemplate enemyModelTemplate(const EnemyKindConfig& kind);
std::shared_ptr<GameAssets::Scripts::EnemiesStatsContainer>
makeEnemiesStats(const std::vector<EnemyKindConfig>& kinds);

// Enemy shell: BaseEnemy, a holder for the model, a world-space health bar above it.
engine::ObjectTemplate enemyShellTemplate(const BattleSceneConfig& config);
engine::ObjectTemplate damagePopupTemplate();

// The widest body of the kinds (their hit boxes), in units.
float widestEnemyBody(const std::vector<EnemyKindConfig>& kinds);

// Where the lane sprite lies (turned upright) and its scale: from below the character's feet to
// past the spawn line, and wide enough that its path holds an enemy of `widestBody` whole
// anywhere the spawner may place it, where the path is narrowest for them (the spawn line).
struct LanePlacement {
    engine::Vec3 position, scale;
};
LanePlacement lanePlacement(const BattleSceneConfig& config, float widestBody);

struct BattleParts {
    GameAssets::Scripts::EnemySpawner* spawner = nullptr;
    GameAssets::Scripts::Player* player = nullptr;
};

// Builds the lane (under the interface), the player's character, the spawner, the wave label
// and the experience bar on `uiRoot`, and the pop-up canvas. The spawner starts with the slot
// machine's SlotGameStartSpawnEvent.
BattleParts buildBattleLane(engine::Engine& engine, engine::Transform& uiRoot,
                            const BattleSceneConfig& config, const PlayerConfig& playerConfig);

} // namespace content
