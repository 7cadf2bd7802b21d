/*
 * Applies the water magics' effects to the enemies they reach: the area ones damage each enemy in
 * their box and also freeze or slow it.
 */
#include "game/magic/water_magics.h"

#include "engine/core/engine.h"
#include "game/battle/base_enemy.h"

namespace GameAssets::Scripts::Water {

void IceArrowRare::ApplyDebuff(BaseEnemy& enemy) {
    enemy.Freeze(freezeTime);
}

void IceBlast::ApplyDamage(MagicBase& magic) {
    for (BaseEnemy* enemy : EnemiesInBox(magic)) {
        enemy->TakeDamage(Damage);
        enemy->Freeze(freezeDuration);
        PlayHitSound();
        ShowHitEffect(enemy->transform().position(), nullptr, kHitEffectSeconds);
    }
}

void IceWall::update() {
    _time += engine().time().deltaTime;
}

void IceWall::ApplyDamage(MagicBase& magic) {
    for (BaseEnemy* enemy : EnemiesInBox(magic)) {
        enemy->TakeDamage(Damage);
        PlayHitSound();
        // The slow gets what is left of the lifetime by this object's own clock: the full LifeTime
        // while _time is 0.
        enemy->SlowDown(LifeTime - _time);
        ShowHitEffect(enemy->transform().position(), nullptr, kHitEffectSeconds);
    }
}

} // namespace GameAssets::Scripts::Water
