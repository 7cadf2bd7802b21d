// The earth magics (cast under one of the four elements their configuration gives them):
// spikes that break out of the ground under one spot of the lane, and rolling stones that
// plough through every enemy on their line and stun it.
#pragma once

#include <vector>

#include "game/magic/area_magic.h"
#include "game/magic/cone_magic_creator.h"
#include "game/magic/piercing_projectile_magic.h"

namespace GameAssets::Scripts::Earth {

class EarthSpikes : public AreaMagic {
public:
    using AreaMagic::AreaMagic;
    float minX = -2.5f, maxX = 2.5f;
    float minY = 0, maxY = 10;
    bool GetTarget(IEnemyProvider* enemyProvider, engine::Vec3& position) override;
    void ApplyDamage(MagicBase& magic) override;
    std::string typeName() const override { return "EarthSpikes"; }
};

class RollingStone : public PiercingProjectileMagic {
public:
    using PiercingProjectileMagic::PiercingProjectileMagic;
    float effectDuration = 2;
    float stunDuration = 1;
    std::vector<engine::Handle<engine::ParticleEffect>> particles; // in the definition's tree
    void PerformAbility(engine::Transform* attackPoint, IEnemyProvider* enemyProvider,
                        std::function<void()> destroyCallback) override;
    void ApplyDebuffToEnemy(BaseEnemy& enemy) override;
    std::string typeName() const override { return "RollingStone"; }

protected:
    void CopyRunTimeValues(MagicBase& copy) const override;

private:
    // Each effect of `stone` lives and emits `effectDuration` seconds.
    void SetEffectLifetimes(const RollingStone& stone) const;
};

class BunchOfRollingStones : public RollingStone, public IConeMagicCreator {
public:
    using RollingStone::RollingStone;
    float angle = 15;
    void CreateCone(engine::Transform* attackPoint) override;
    void CreateMagicAtAngle(engine::Transform* attackPoint, float degrees) override;
    engine::Vec3 RotateByAngle(engine::Vec3 direction, float degrees) const override {
        return RotateInPlane(direction, degrees);
    }
    std::string typeName() const override { return "BunchOfRollingStones"; }
};

} // namespace GameAssets::Scripts::Earth
