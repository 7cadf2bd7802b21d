// The player's character and the battle's rewards as configuration (assets/config/player.json).
// A missing or malformed field, or a reward range whose upper bound is below its lower one,
// throws ConfigError with the file, the field and the reason.
#pragma once

#include <string>

namespace content {

struct PlayerConfig {
    float health = 100;
    float maxAttackDistance = 9;    // units up the lane
    float attackPointHeight = 1.4f; // units above the feet where magics start
    // Lower bounds included, upper bounds excluded (equal bounds: exactly that amount).
    int minVictoryReward = 100, maxVictoryReward = 151;
    int minDefeatReward = 20, maxDefeatReward = 41;
};

PlayerConfig parsePlayerConfig(const std::string& text, const std::string& source);
PlayerConfig loadPlayerConfig();

} // namespace content
