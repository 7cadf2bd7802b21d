/*
 * Parses and checks the player's settings from JSON, and gives callers a copy of those held by the
 * game configuration.
 */
#include "content/battle/player_config.h"

#include "content/config/game_config.h"
#include "content/util/config_json.h"

namespace content {

using config::Field;

PlayerConfig parsePlayerConfig(const std::string& text, const std::string& source) {
    const config::json doc = config::parse(text, source);
    Field root(source, doc, "");
    PlayerConfig out;
    out.health = root.at("health").number(1);
    out.maxAttackDistance = root.at("maxAttackDistance").number(0, 100);
    out.attackPointHeight = root.at("attackPointHeight").number(0, 100);
    // Reads both bounds before comparing them. Equal bounds pass; a minimum of 20 with a maximum
    // of 15 fails, and the error names the upper field.
    auto range = [&](const char* lowKey, const char* highKey, int& low, int& high) {
        low = root.at(lowKey).integer(0);
        high = root.at(highKey).integer(0);
        if (high < low) root.at(highKey).fail(std::string("must be at least ") + lowKey);
    };
    range("minVictoryReward", "maxVictoryReward", out.minVictoryReward, out.maxVictoryReward);
    range("minDefeatReward", "maxDefeatReward", out.minDefeatReward, out.maxDefeatReward);
    return out;
}

PlayerConfig loadPlayerConfig() {
    return gameConfig().player;
}

} // namespace content
