// Area: an instance appears on a chosen spot, strikes once after a delay of game time (a pause
// holds the blow, so nothing is hit, frozen or heard under a paused battle's panels) and fades
// out when its particle effect's lifetime ends. The strike belongs to the instance: one gone
// before the delay ends strikes nothing.
#pragma once

#include "engine/core/handle.h"
#include "engine/routines/routine.h"
#include "game/magic/magic_base.h"

namespace engine {
class ParticleEffect;
}

namespace GameAssets::Scripts {

class AreaMagic : public MagicBase {
public:
    using MagicBase::MagicBase;
    engine::Handle<engine::ParticleEffect> particle; // in the definition's own tree
    float delayBeforeDamage = 0.3f;                  // seconds of game time
    float LifeTime = 1;                              // set at each cast from the particle effect

    void PerformAbility(engine::Transform* attackPoint, IEnemyProvider* enemyProvider,
                        std::function<void()> destroyCallback) override;
    // Where the instance appears; false when there is no target.
    virtual bool GetTarget(IEnemyProvider* enemyProvider, engine::Vec3& position);
    // The strike, on the instance.
    virtual void ApplyDamage(MagicBase& magic) = 0;

    std::string typeName() const override { return "AreaMagic"; }
    void dump(engine::DumpWriter& w) const override;

protected:
    void CopyRunTimeValues(MagicBase& copy) const override;
    // Every enemy hit box on the enemy layer that overlaps the axis-aligned box centred on
    // the instance whose size is the instance's world scale; an enemy with two boxes counts
    // twice.
    std::vector<BaseEnemy*> EnemiesInBox(const MagicBase& magic) const;

private:
    static engine::Routine StrikeAfterDelay(engine::Handle<AreaMagic> definition,
                                            engine::Handle<MagicBase> instance, float delay);
};

} // namespace GameAssets::Scripts
