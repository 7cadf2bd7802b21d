// The air magics: a wave at one enemy, its rare form that pushes what it hits back up the
// lane, vortexes (a wave that could be fanned out) and a tornado that wanders up the lane
// slowing every enemy it touches.
#pragma once

#include "game/magic/chaotic_magic.h"
#include "game/magic/cone_magic_creator.h"
#include "game/magic/single_magic.h"

namespace GameAssets::Scripts::Air {

class AirWave : public SingleMagic {
public:
    using SingleMagic::SingleMagic;
    void ApplyDebuff(BaseEnemy&) override {}
    std::string typeName() const override { return "AirWave"; }
};

class AirWaveRare : public SingleMagic {
public:
    using SingleMagic::SingleMagic;
    float pushForce = 1.5f;
    void ApplyDebuff(BaseEnemy& enemy) override;
    std::string typeName() const override { return "AirWaveRare"; }
};

class AirVortexes : public AirWave, public IConeMagicCreator {
public:
    using AirWave::AirWave;
    float angle = 20;
    void CreateCone(engine::Transform* attackPoint) override;
    void CreateMagicAtAngle(engine::Transform* attackPoint, float degrees) override;
    engine::Vec3 RotateByAngle(engine::Vec3 direction, float degrees) const override {
        return RotateInPlane(direction, degrees);
    }
    std::string typeName() const override { return "AirVortexes"; }
};

class Tornado : public ChaoticMagic {
public:
    using ChaoticMagic::ChaoticMagic;
    float slowDuration = 2;
    void ApplyDebuff(BaseEnemy& enemy) override;
    std::string typeName() const override { return "Tornado"; }
};

} // namespace GameAssets::Scripts::Air
