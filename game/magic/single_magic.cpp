/*
 * Sends a projectile to a fixed point and applies the hit when the flight ends, without a
 * collision test. PerformAbility claims a target, creates the copy and starts a tween, whose
 * completion calls Arrive on the definition. Arrive hits the target if it still exists and
 * destroys the copy, which runs the destroy callback.
 */
#include "game/magic/single_magic.h"

#include "engine/core/engine.h"
#include "engine/tweens/tween_manager.h"
#include "game/battle/base_enemy.h"

namespace GameAssets::Scripts {

void SingleMagic::PerformAbility(engine::Transform* attackPoint, IEnemyProvider* enemyProvider,
                                 std::function<void()> destroyCallback) {
    BaseEnemy* target = attackPoint ? PickTarget(enemyProvider) : nullptr;
    if (!target) {
        if (destroyCallback) destroyCallback();
        return;
    }
    const engine::Vec3 from = attackPoint->position();
    // Read once, so the projectile does not follow a moving target; Arrive still damages that
    // target wherever it stands by then.
    const engine::Vec3 to = target->transform().position();
    engine::Transform* parent = attackPoint->parent();
    engine::Transform* grandparent = parent ? parent->parent() : nullptr;
    // Flat sprites face the camera: the turn toward the target is all the instance needs.
    MagicBase* instance =
        CreateInstance(from, GetRotation(to, from), grandparent, std::move(destroyCallback));
    if (!instance) return;
    // 5 units at speed 10 take 0.5 seconds; a speed of 0 or less gives 0 and avoids the division.
    const float duration = speed > 0 ? engine::Vec3::distance(from, to) / speed : 0;
    // The completion runs later, so it holds handles: the definition, target, copy or effect
    // parent may be gone by then.
    engine::Handle<engine::GameObject> object = instance->gameObject().handle();
    engine()
        .tweens()
        .move(instance->transform(), to, duration)
        .ease(engine::Ease::Linear)
        .onComplete([self = handle<SingleMagic>(), targetHandle = target->handle<BaseEnemy>(), object,
                     effectParent =
                         parent ? parent->gameObject().handle() : engine::Handle<engine::GameObject>()] {
            engine::GameObject* effectObject = effectParent.get();
            // Arrive reads the damage and the effect templates from the definition, not from the
            // copy. Without a definition there is no hit, but the copy is still destroyed so that
            // its callback runs.
            if (SingleMagic* definition = self.get())
                definition->Arrive(targetHandle, object, effectObject ? &effectObject->transform() : nullptr);
            else if (engine::GameObject* o = object.get())
                o->destroy();
        });
}

void SingleMagic::Arrive(const engine::Handle<BaseEnemy>& targetHandle,
                         const engine::Handle<engine::GameObject>& instance,
                         engine::Transform* effectParent) {
    // A target that is gone was hit by nothing: no sound and no effect, but the instance still
    // goes, so the attack ends.
    if (BaseEnemy* target = targetHandle.get()) {
        target->TakeDamage(Damage);
        PlayHitSound();
        ApplyDebuff(*target);
        ShowHitEffect(target->transform().position(), effectParent, kHitEffectSeconds);
    }
    if (engine::GameObject* o = instance.get()) o->destroy();
}

} // namespace GameAssets::Scripts
