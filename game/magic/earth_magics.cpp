/*
 * Spikes strike an area kept within set bounds of the lane, while rolling stones fly as piercing
 * projectiles and stun what they hit. A stone's definition pushes its effect duration into its own
 * particle effects before a cast and into each copy's as the copy is made. The cone methods launch
 * copies with their own tween and do not go through PerformAbility.
 */
#include "game/magic/earth_magics.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/effects/particle_effect.h"
#include "engine/tweens/tween_manager.h"
#include "game/battle/base_enemy.h"

namespace GameAssets::Scripts::Earth {

bool EarthSpikes::GetTarget(IEnemyProvider* enemyProvider, engine::Vec3& position) {
    if (!AreaMagic::GetTarget(enemyProvider, position)) return false;
    // With the default bounds a target at (3.1, -1) puts the spikes at (2.5, 0); the strike box is
    // centred there, not on the enemy.
    position.x = std::clamp(position.x, minX, maxX);
    position.y = std::clamp(position.y, minY, maxY);
    return true;
}

void EarthSpikes::ApplyDamage(MagicBase& magic) {
    for (BaseEnemy* enemy : EnemiesInBox(magic)) {
        enemy->TakeDamage(Damage);
        PlayHitSound();
    }
}

void RollingStone::PerformAbility(engine::Transform* attackPoint, IEnemyProvider* enemyProvider,
                                  std::function<void()> destroyCallback) {
    SetEffectLifetimes(*this);
    PiercingProjectileMagic::PerformAbility(attackPoint, enemyProvider, std::move(destroyCallback));
}

// The duration comes from this object and the effects from `stone`, so a definition can set up its
// copy.
void RollingStone::SetEffectLifetimes(const RollingStone& stone) const {
    for (auto& p : stone.particles)
        if (engine::ParticleEffect* effect = p.get()) {
            effect->settings().startLifetime = effectDuration;
            effect->settings().duration = effectDuration;
        }
}

void RollingStone::CopyRunTimeValues(MagicBase& copy) const {
    PiercingProjectileMagic::CopyRunTimeValues(copy);
    // The copy's own effects, which its template made at their configured lifetimes.
    if (auto* stone = dynamic_cast<RollingStone*>(&copy)) SetEffectLifetimes(*stone);
}

void RollingStone::ApplyDebuffToEnemy(BaseEnemy& enemy) {
    enemy.Stun(stunDuration);
}

void BunchOfRollingStones::CreateCone(engine::Transform* attackPoint) {
    for (float degrees : {-angle, 0.f, angle})
        CreateMagicAtAngle(attackPoint, degrees);
}

void BunchOfRollingStones::CreateMagicAtAngle(engine::Transform* attackPoint, float degrees) {
    if (!attackPoint) return;
    const engine::Vec3 from = attackPoint->position();
    // At 15 degrees the direction is about (-0.26, 0.97), up and to the left.
    const engine::Vec3 direction = RotateByAngle({0, 1, 0}, degrees);
    engine::Transform* parent = attackPoint->parent();
    MagicBase* instance = CreateInstance(from, GetRotation(from + direction, from),
                                         parent ? parent->parent() : nullptr, nullptr);
    if (!instance) return;
    // The stone may be destroyed before the tween completes, so the callback holds a handle and
    // not a pointer.
    engine::Handle<engine::GameObject> object = instance->gameObject().handle();
    engine()
        .tweens()
        .move(instance->transform(), from + direction * travelDistance,
              speed > 0 ? travelDistance / speed : 0)
        .onComplete([object] {
            if (engine::GameObject* o = object.get()) o->destroy();
        });
}

} // namespace GameAssets::Scripts::Earth
