// The lightning magics: a bolt that strikes one enemy at once, a chain that jumps from the
// caster to up to three enemies in turn (the first drawn from the earliest wave, then the two
// nearest to it), and a ball that wanders up the lane.
#pragma once

#include <vector>

#include "engine/routines/routine.h"
#include "game/magic/chaotic_magic.h"

namespace GameAssets::Scripts::Lightning {

class Lightning : public MagicBase {
public:
    static constexpr float kStrikeSeconds = 0.5f;
    using MagicBase::MagicBase;
    void PerformAbility(engine::Transform* attackPoint, IEnemyProvider* enemyProvider,
                        std::function<void()> destroyCallback) override;
    std::string typeName() const override { return "Lightning"; }
};

class ChainedLightning : public MagicBase {
public:
    static constexpr int kMaxTargets = 3;
    using MagicBase::MagicBase;
    float delayBetweenStrikes = 0.25f; // seconds of game time
    engine::ObjectTemplate lightning;  // one bolt: carries an engine::LightningBolt

    // The chain's targets in striking order, each claimed.
    std::vector<BaseEnemy*> GetTargets(IEnemyProvider* enemyProvider);
    void PerformAbility(engine::Transform* attackPoint, IEnemyProvider* enemyProvider,
                        std::function<void()> destroyCallback) override;
    std::string typeName() const override { return "ChainedLightning"; }

private:
    static engine::Routine Chain(engine::Handle<ChainedLightning> definition,
                                 engine::Handle<MagicBase> instance, engine::Vec3 attackPoint,
                                 std::vector<engine::Handle<BaseEnemy>> targets);
    void DrawBolt(engine::Transform& container, engine::Vec3 from, engine::Vec3 to);
};

class LightningBall : public ChaoticMagic {
public:
    using ChaoticMagic::ChaoticMagic;
    std::string typeName() const override { return "LightningBall"; }
};

} // namespace GameAssets::Scripts::Lightning
