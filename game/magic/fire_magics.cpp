/*
 * Supplies the fire magics' own target spots and damage shapes: a circle around a struck enemy, a
 * box under the rain and a line for the ray.
 */
#include "game/magic/fire_magics.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/battle/base_enemy.h"

namespace GameAssets::Scripts::Fire {

void FireballRare::ApplyDebuff(BaseEnemy& target) {
    const engine::Vec2 at = target.transform().position().xy();
    for (engine::Collider* c : engine::physics::overlapCircle(engine(), at, radius, EnemyMask()))
        if (BaseEnemy* enemy = EnemyOf(*c); enemy && enemy != &target) enemy->TakeDamage(Damage);
}

bool FireRain::GetTarget(IEnemyProvider* enemyProvider, engine::Vec3& position) {
    if (!AreaMagic::GetTarget(enemyProvider, position)) return false;
    // Only x is bounded: a target at x 3.1 gives 2.5 by default, and y stays the enemy's own.
    position.x = std::clamp(position.x, minX, maxX);
    return true;
}

void FireRain::ApplyDamage(MagicBase& magic) {
    for (BaseEnemy* enemy : EnemiesInBox(magic)) {
        enemy->TakeDamage(Damage);
        PlayHitSound();
    }
}

void FireRay::ApplyDamage(MagicBase& magic) {
    // FireRay keeps the base GetTarget, so the ray starts at the picked enemy's position, not at
    // the caster. With the defaults, a start at y 2 reaches y 10.
    const engine::Vec2 from = magic.transform().position().xy();
    for (const engine::RayHit& hit :
         engine::physics::rayAll(engine(), from, _direction.xy(), rayLength, EnemyMask()))
        if (BaseEnemy* enemy = hit.collider ? EnemyOf(*hit.collider) : nullptr) {
            enemy->TakeDamage(Damage);
            PlayHitSound();
        }
}

} // namespace GameAssets::Scripts::Fire
