// The fire magics: a fireball at one enemy, its rare form that also scorches every enemy
// around its target, a rain of fire on one spot of the lane and a ray that burns along a line.
#pragma once

#include "game/magic/area_magic.h"
#include "game/magic/single_magic.h"

namespace GameAssets::Scripts::Fire {

class Fireball : public SingleMagic {
public:
    using SingleMagic::SingleMagic;
    void ApplyDebuff(BaseEnemy&) override {}
    std::string typeName() const override { return "Fireball"; }
};

class FireballRare : public SingleMagic {
public:
    using SingleMagic::SingleMagic;
    float radius = 1.5f;
    // Every other enemy within `radius` of the target takes the damage too (no sound, no
    // effect); the target itself was already hit.
    void ApplyDebuff(BaseEnemy& target) override;
    std::string typeName() const override { return "FireballRare"; }
};

class FireRain : public AreaMagic {
public:
    using AreaMagic::AreaMagic;
    float minX = -2.5f, maxX = 2.5f; // the rain keeps to the middle of the lane
    bool GetTarget(IEnemyProvider* enemyProvider, engine::Vec3& position) override;
    void ApplyDamage(MagicBase& magic) override;
    std::string typeName() const override { return "FireRain"; }
};

class FireRay : public AreaMagic {
public:
    using AreaMagic::AreaMagic;
    float rayLength = 8;
    engine::Vec3 _direction{0, 1, 0}; // up the lane
    void ApplyDamage(MagicBase& magic) override;
    std::string typeName() const override { return "FireRay"; }
};

} // namespace GameAssets::Scripts::Fire
