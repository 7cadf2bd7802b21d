// Chaotic wanderer: an instance rises from the character up the whole lane, weaving from side
// to side, and hits every enemy it touches on the way; it is not used up by a hit.
#pragma once

#include "game/magic/magic_base.h"

namespace GameAssets::Scripts {

class ChaoticMagic : public MagicBase {
public:
    static constexpr float kRise = 25; // units above its start where it ends

    using MagicBase::MagicBase;
    float duration = 4;          // seconds of the rise
    float zigzagDuration = 0.6f; // seconds of one sideways leg
    float zigzagMagnitude = 2;   // the sideways turning points are at plus and minus this x

    void PerformAbility(engine::Transform* attackPoint, IEnemyProvider* enemyProvider,
                        std::function<void()> destroyCallback) override;
    // The status effect of a touch; none by default.
    virtual void ApplyDebuff(BaseEnemy&) {}

    // The first turning point for a draw r in [0, 1]: the right one up to and with 0.5.
    static float FirstSide(float r, float magnitude) { return r <= 0.5f ? magnitude : -magnitude; }

    std::string typeName() const override { return "ChaoticMagic"; }

protected:
    void onContactBegan(engine::Collider& other) override;
};

} // namespace GameAssets::Scripts
