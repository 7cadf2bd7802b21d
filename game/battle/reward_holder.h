// The money ranges of the battle's two endings; the scene holds one, reached as Instance.
#pragma once

#include "engine/core/component.h"
#include "framework/run/run.h"

namespace GameAssets::Scripts {

class RewardHolder : public engine::Component {
public:
    static inline Tesk::RunLocal<engine::Handle<RewardHolder>> Instance;

    // Lower bounds included, upper bounds excluded; equal bounds give that amount.
    int minVictoryReward = 100, maxVictoryReward = 151;
    int minDefeatReward = 20, maxDefeatReward = 41;

    int GetVictoryReward() const;
    int GetDefeatReward() const;

    std::string typeName() const override { return "RewardHolder"; }

protected:
    void onCreated() override { Instance = handle<RewardHolder>(); }
};

} // namespace GameAssets::Scripts
