/*
 * A cast runs two independent movements on one instance: a steady rise and a sideways swing. The
 * rise sets the lifetime, because its end destroys the object, while the swing would repeat
 * forever. Damage does not depend on the movement code; it comes from contacts reported to the
 * instance.
 */
#include "game/magic/chaotic_magic.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/tweens/tween_manager.h"
#include "game/battle/base_enemy.h"

namespace GameAssets::Scripts {

void ChaoticMagic::PerformAbility(engine::Transform* attackPoint, IEnemyProvider*,
                                  std::function<void()> destroyCallback) {
    // The start is the attack point's parent, so without one the cast ends at once through the
    // callback.
    engine::Transform* parent = attackPoint ? attackPoint->parent() : nullptr;
    if (!parent) {
        if (destroyCallback) destroyCallback();
        return;
    }
    const engine::Vec3 start = parent->position();
    MagicBase* instance =
        CreateInstance(start, engine::Quat::identity(), parent->parent(), std::move(destroyCallback));
    if (!instance) return;
    engine::Transform& t = instance->transform();
    engine::TweenManager& tweens = engine().tweens();
    engine::Handle<engine::GameObject> object = instance->gameObject().handle();
    tweens.moveY(t, start.y + kRise, duration).ease(engine::Ease::Linear).onComplete([object] {
        if (engine::GameObject* o = object.get()) o->destroy();
    });
    // The turning points are absolute x positions, not offsets from the start.
    const float side = FirstSide(engine::Random::value(), zigzagMagnitude);
    const float legSeconds = zigzagDuration;
    // The first leg only reaches a turning point; the endless swing starts there, so it runs
    // between both sides. From x 0 with magnitude 2, the first leg covers 2 units and later ones
    // 4, in the same time.
    tweens.moveX(t, side, legSeconds).ease(engine::Ease::InOutSine).onComplete([object, side, legSeconds] {
        if (engine::GameObject* o = object.get())
            o->engine()
                .tweens()
                .moveX(o->transform(), -side, legSeconds)
                .ease(engine::Ease::InOutSine)
                .loops(-1, engine::LoopType::Yoyo);
    });
}

// No list of enemies already hit is kept, so a new contact with the same enemy hurts it again.
void ChaoticMagic::onContactBegan(engine::Collider& other) {
    BaseEnemy* enemy = EnemyOf(other);
    if (!enemy) return;
    enemy->TakeDamage(Damage);
    PlayHitSound();
    ApplyDebuff(*enemy);
}

} // namespace GameAssets::Scripts
