/*
 * Draws the money for a won or lost battle at random, afresh on each call, so a caller keeps the
 * result.
 */
#include "game/battle/reward_holder.h"

#include "engine/core/random.h"

namespace GameAssets::Scripts {

int RewardHolder::GetVictoryReward() const {
    return engine::Random::range(minVictoryReward, maxVictoryReward);
}

int RewardHolder::GetDefeatReward() const {
    return engine::Random::range(minDefeatReward, maxDefeatReward);
}

} // namespace GameAssets::Scripts
