/*
 * Multiplies a small turn onto the local rotation each frame: 90 degrees per second over 0.1 s
 * adds 9 degrees.
 */
#include "game/menus/options/auto_rotate.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"

void AutoRotate::update() {
    const float dt = engine().time().deltaTime;
    engine::Transform& t = transform();
    t.setLocalRotation(t.localRotation() * engine::Quat::fromEuler(RotateAngle * dt));
}
