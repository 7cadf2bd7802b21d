/*
 * Turns cone casts into three copies that fly along their own angles and go on arrival, and
 * applies the air magics' push and slow to an enemy.
 */
#include "game/magic/air_magics.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/tweens/tween_manager.h"
#include "game/battle/base_enemy.h"

namespace GameAssets::Scripts {

// Positive degrees lean left: up (0, 1) turned by 20 becomes about (-0.34, 0.94).
engine::Vec3 RotateInPlane(engine::Vec3 direction, float degrees) {
    const float r = degrees * float(M_PI) / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    return {direction.x * c - direction.y * s, direction.x * s + direction.y * c, direction.z};
}

} // namespace GameAssets::Scripts

namespace GameAssets::Scripts::Air {

void AirWaveRare::ApplyDebuff(BaseEnemy& enemy) {
    enemy.PushBack(pushForce);
}

void AirVortexes::CreateCone(engine::Transform* attackPoint) {
    for (float degrees : {-angle, 0.f, angle})
        CreateMagicAtAngle(attackPoint, degrees);
}

void AirVortexes::CreateMagicAtAngle(engine::Transform* attackPoint, float degrees) {
    if (!attackPoint) return;
    const engine::Vec3 from = attackPoint->position();
    const engine::Vec3 to = from + RotateByAngle({0, 1, 0}, degrees) * 12.f;
    engine::Transform* parent = attackPoint->parent();
    // Unlike a normal cast, the copy carries no callback, so its end is not reported to a caller.
    MagicBase* instance =
        CreateInstance(from, GetRotation(to, from), parent ? parent->parent() : nullptr, nullptr);
    if (!instance) return;
    engine::Handle<engine::GameObject> object = instance->gameObject().handle();
    // The time follows from the distance, so 12 units at speed 6 take 2 seconds; a speed of zero
    // or less gives 0 instead of a division by zero.
    engine().tweens().move(instance->transform(), to, speed > 0 ? 12.f / speed : 0).onComplete([object] {
        if (engine::GameObject* o = object.get()) o->destroy();
    });
}

void Tornado::ApplyDebuff(BaseEnemy& enemy) {
    enemy.SlowDown(slowDuration);
}

} // namespace GameAssets::Scripts::Air
