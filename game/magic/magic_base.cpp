/*
 * Runs the shared part of a cast. Init sets the layer mask and damage on the definition, then
 * hands over to the derived PerformAbility, which can claim a target through PickTarget and spawn
 * a copy through CreateInstance. The destroy callback moves into that copy and runs when the copy
 * is destroyed, or at once when no copy can be made.
 */
#include "game/magic/magic_base.h"

#include <cmath>

#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "framework/saves/saves.h"
#include "game/battle/base_enemy.h"
#include "game/battle/enemies_holder.h"
#include "game/magic/magic_data_provider.h"

namespace GameAssets::Scripts {

using engine::Quat;
using engine::Vec3;

void MagicBase::Init(engine::Transform* attackPoint, IEnemyProvider* enemyProvider, int damagePerLevel,
                     std::function<void()> destroyCallback) {
    // The mask and damage must be set before PerformAbility runs: Claim counts Damage against the
    // target, and CopyRunTimeValues hands both values to the copy.
    EnemiesLayerMask = engine::LayerMask::of(engine::PhysicsLayers::indexOf(kEnemyLayer)).bits();
    Damage = ComputeDamage(damagePerLevel);
    PlaySound(magicSound);
    PerformAbility(attackPoint, enemyProvider, std::move(destroyCallback));
}

float MagicBase::ComputeDamage(int damagePerLevel) const {
    int level = 0;
    auto it = Tesk::Saves::Int.find(MagicDataProvider::GetMagicDamageLevelKey(magicClass, itemGrade));
    if (it != Tesk::Saves::Int.end() && Tesk::Saves::Data::Int.contains(it->second->key()))
        level = it->second->Value();
    // With startDamage 10, a step of 3 and a saved level of 4, this gives 22; without a saved
    // level it stays 10.
    return startDamage + float(damagePerLevel) * float(level);
}

Vec3 MagicBase::GetDirection(Vec3 target, Vec3 attackPoint) {
    const Vec3 d = target - attackPoint;
    const float length = d.length();
    // Avoids dividing by a length near zero; callers have to handle the zero vector.
    if (length <= 1e-5f) return {};
    return d * (1.f / length);
}

Quat MagicBase::GetRotation(Vec3 target, Vec3 attackPoint) {
    const Vec3 d = GetDirection(target, attackPoint);
    // Also catches a target that differs only in depth, where planar would be zero and the
    // division below would fail.
    if (d.x == 0 && d.y == 0) return Quat::identity();
    const float planar = std::sqrt(d.x * d.x + d.y * d.y);
    // Rounding can push the ratio slightly past 1, for which acos returns NaN, hence the clamp.
    const float degrees = std::acos(std::clamp(d.y / planar, -1.f, 1.f)) * 180.f / float(M_PI);
    // acos yields only 0 to 180 degrees, so the sign of x picks the side: a target straight to the
    // right gives 90, negated to -90.
    return Quat::fromEuler({0, 0, d.x <= 0 ? degrees : -degrees});
}

BaseEnemy* MagicBase::EnemyOf(const engine::Collider& collider) {
    const engine::Transform* parent = collider.transform().parent();
    const engine::Transform* grandparent = parent ? parent->parent() : nullptr;
    return grandparent ? grandparent->gameObject().getComponent<BaseEnemy>() : nullptr;
}

void MagicBase::onDestroyed() {
    // Moved out first: the callback may end the scene, and it runs once.
    if (auto callback = std::move(DestroyCallback)) {
        // A moved-from std::function has an unspecified state, so it is emptied explicitly.
        DestroyCallback = nullptr;
        callback();
    }
}

BaseEnemy* MagicBase::PickTarget(IEnemyProvider* enemyProvider) {
    if (!enemyProvider) return nullptr;
    const std::vector<BaseEnemy*> candidates = enemyProvider->GetEnemies(magicClass);
    if (candidates.empty()) return nullptr;
    BaseEnemy* target = candidates[size_t(engine::Random::range(0, int(candidates.size())))];
    if (target) Claim(*target);
    return target;
}

void MagicBase::Claim(BaseEnemy& enemy) const {
    enemy.magicClass = magicClass;
    enemy.CountPredictedHealth(Damage);
}

MagicBase* MagicBase::CreateInstance(Vec3 position, Quat rotation, engine::Transform* parent,
                                     std::function<void()> destroyCallback) {
    if (!instanceTemplate) {
        // The callback must run on failure too, or whoever waits for the end of the attack would
        // never hear of it.
        if (destroyCallback) destroyCallback();
        return nullptr;
    }
    engine::GameObject* object = instanceTemplate.instantiate(engine(), position, rotation, parent);
    auto* instance = object->getComponent<MagicBase>();
    if (!instance) {
        object->destroy();
        if (destroyCallback) destroyCallback();
        return nullptr;
    }
    CopyRunTimeValues(*instance);
    instance->DestroyCallback = std::move(destroyCallback);
    return instance;
}

void MagicBase::CopyRunTimeValues(MagicBase& copy) const {
    copy.Damage = Damage;
    copy.EnemiesLayerMask = EnemiesLayerMask;
}

void MagicBase::PlaySound(const engine::ObjectTemplate& sound) {
    if (sound) sound.instantiate(engine(), Vec3{}, Quat::identity());
}

void MagicBase::ShowHitEffect(Vec3 position, engine::Transform* parent, float seconds) {
    if (!hitEffectTemplate) return;
    hitEffectTemplate.instantiate(engine(), position, Quat::identity(), parent)->destroy(seconds);
}

void MagicBase::dump(engine::DumpWriter& w) const {
    w.set("magicClass", ToString(magicClass));
    w.set("itemGrade", ToString(itemGrade));
    w.set("startDamage", startDamage);
    w.set("reelCooldown", reelCooldown);
    w.set("Damage", Damage);
    w.set("EnemiesLayerMask", (long long)EnemiesLayerMask);
}

} // namespace GameAssets::Scripts
