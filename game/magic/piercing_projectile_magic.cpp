/*
 * Launches one copy along a straight line and damages enemies as it touches them. PerformAbility
 * runs on the definition, which claims a target, stores the direction and starts the tween;
 * contacts then reach the copy, which uses the Damage handed to it. Destroying the copy at the end
 * of the tween triggers its destroy callback.
 */
#include "game/magic/piercing_projectile_magic.h"

#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/tweens/tween_manager.h"
#include "game/battle/base_enemy.h"

namespace GameAssets::Scripts {

void PiercingProjectileMagic::PerformAbility(engine::Transform* attackPoint, IEnemyProvider* enemyProvider,
                                             std::function<void()> destroyCallback) {
    // Without an attack point no target is picked, so no enemy is claimed for a shot that cannot
    // start.
    BaseEnemy* target = attackPoint ? PickTarget(enemyProvider) : nullptr;
    if (!target) {
        if (destroyCallback) destroyCallback();
        return;
    }
    const engine::Vec3 from = attackPoint->position();
    const engine::Vec3 aim = target->transform().position();
    // Stored before CreateInstance, which passes it on through CopyRunTimeValues.
    _direction = GetDirection(aim, from);
    // On the target itself: straight up the lane.
    if (_direction.x == 0 && _direction.y == 0) _direction = {0, 1, 0};
    engine::Transform* parent = attackPoint->parent();
    MagicBase* instance = CreateInstance(from, GetRotation(from + _direction, from),
                                         parent ? parent->parent() : nullptr, std::move(destroyCallback));
    // CreateInstance has already run the callback in this case.
    if (!instance) return;
    // The defaults give 16 / 6, about 2.7 seconds; a speed of zero or less gives 0 instead of a
    // division by zero.
    const float seconds = speed > 0 ? travelDistance / speed : 0;
    engine::Handle<engine::GameObject> object = instance->gameObject().handle();
    engine()
        .tweens()
        .move(instance->transform(), from + _direction * travelDistance, seconds)
        .ease(engine::Ease::Linear)
        .onComplete([object] {
            if (engine::GameObject* o = object.get()) o->destroy();
        });
}

void PiercingProjectileMagic::CopyRunTimeValues(MagicBase& copy) const {
    MagicBase::CopyRunTimeValues(copy);
    if (auto* stone = dynamic_cast<PiercingProjectileMagic*>(&copy)) stone->_direction = _direction;
}

void PiercingProjectileMagic::dump(engine::DumpWriter& w) const {
    MagicBase::dump(w);
    w.set("directionX", _direction.x);
    w.set("directionY", _direction.y);
}

void PiercingProjectileMagic::onContactBegan(engine::Collider& other) {
    BaseEnemy* enemy = EnemyOf(other);
    if (!enemy) return;
    enemy->TakeDamage(Damage);
    ApplyDebuffToEnemy(*enemy);
}

} // namespace GameAssets::Scripts
