// The water magics: an ice arrow at one enemy, its rare form that freezes what it hits, a
// blast that freezes every enemy on one spot and a wall that slows them.
#pragma once

#include "game/magic/area_magic.h"
#include "game/magic/single_magic.h"

namespace GameAssets::Scripts::Water {

class IceArrow : public SingleMagic {
public:
    using SingleMagic::SingleMagic;
    void ApplyDebuff(BaseEnemy&) override {}
    std::string typeName() const override { return "IceArrow"; }
};

class IceArrowRare : public SingleMagic {
public:
    using SingleMagic::SingleMagic;
    float freezeTime = 1.5f;
    void ApplyDebuff(BaseEnemy& enemy) override;
    std::string typeName() const override { return "IceArrowRare"; }
};

class IceBlast : public AreaMagic {
public:
    static constexpr float kHitEffectSeconds = 3;
    using AreaMagic::AreaMagic;
    float freezeDuration = 2;
    void ApplyDamage(MagicBase& magic) override;
    std::string typeName() const override { return "IceBlast"; }
};

class IceWall : public AreaMagic {
public:
    static constexpr float kHitEffectSeconds = 3;
    using AreaMagic::AreaMagic;
    float slowDuration = 2;
    // Game time this wall has stood. The strike reads the definition's, which never stands
    // in the scene, so an enemy is slowed for the wall's whole lifetime.
    float _time = 0;
    void ApplyDamage(MagicBase& magic) override;
    std::string typeName() const override { return "IceWall"; }

protected:
    void update() override;
};

} // namespace GameAssets::Scripts::Water
