// Piercing projectile: aimed at a target chosen as a single-target magic chooses it, it rolls
// from the attack point along that direction across the whole lane, hitting every enemy it
// passes through, and goes at the end of its run. With no target nothing is made and the
// attack ends at once.
#pragma once

#include "game/magic/magic_base.h"

namespace GameAssets::Scripts {

class PiercingProjectileMagic : public MagicBase {
public:
    using MagicBase::MagicBase;
    float speed = 6;           // units per second
    float travelDistance = 16; // units: past the top of the lane from the character
    engine::Vec3 _direction{}; // of the last cast: unit vector toward its target

    void PerformAbility(engine::Transform* attackPoint, IEnemyProvider* enemyProvider,
                        std::function<void()> destroyCallback) override;
    virtual void ApplyDebuffToEnemy(BaseEnemy& enemy) = 0;

    std::string typeName() const override { return "PiercingProjectileMagic"; }
    void dump(engine::DumpWriter& w) const override;

protected:
    void CopyRunTimeValues(MagicBase& copy) const override;
    void onContactBegan(engine::Collider& other) override;
};

} // namespace GameAssets::Scripts
