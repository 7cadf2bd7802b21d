// The battle's own side: the player's character at the foot of the lane with its health bar
// and attack point, and the two result panels with the reward ranges.
#pragma once

#include "content/battle/player_config.h"
#include "engine/core/engine.h"

namespace GameAssets::Scripts {
class Player;
}

namespace content {

// The art kit's mage as the character's model, with the character's animation names.
void registerPlayerModel(engine::Engine& engine);

// The character with its feet at `playerY` (layout pixels), its bar at the bottom of `uiRoot`.
GameAssets::Scripts::Player* buildPlayer(engine::Engine& engine, engine::Transform& uiRoot, float playerY,
                                         const PlayerConfig& config);

// The victory and defeat panels over everything but the options, the scene's reward holder,
// and their ties to the character and the battle music (`fightMusic`, may be null).
void buildBattleResults(engine::Engine& engine, GameAssets::Scripts::Player& player,
                        engine::GameObject* fightMusic, const PlayerConfig& config);

} // namespace content
