// Single target: a projectile flies from the attack point straight to where its target stood
// at cast time, hits it there and goes.
#pragma once

#include "game/magic/magic_base.h"

namespace GameAssets::Scripts {

class SingleMagic : public MagicBase {
public:
    using MagicBase::MagicBase;
    float speed = 10; // units per second

    void PerformAbility(engine::Transform* attackPoint, IEnemyProvider* enemyProvider,
                        std::function<void()> destroyCallback) override;
    // The status effect of a hit.
    virtual void ApplyDebuff(BaseEnemy& enemy) = 0;

    std::string typeName() const override { return "SingleMagic"; }

private:
    void Arrive(const engine::Handle<BaseEnemy>& target, const engine::Handle<engine::GameObject>& instance,
                engine::Transform* effectParent);
};

} // namespace GameAssets::Scripts
