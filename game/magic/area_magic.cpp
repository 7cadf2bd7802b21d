/*
 * Casts a magic that appears on a spot instead of flying there. The definition picks the spot,
 * creates an instance on it and starts a delayed routine on that instance. When the delay ends,
 * the routine passes the instance to the definition's ApplyDamage, which can use EnemiesInBox to
 * find who stands under it.
 */
#include "game/magic/area_magic.h"

#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/effects/particle_effect.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/battle/base_enemy.h"

namespace GameAssets::Scripts {

void AreaMagic::PerformAbility(engine::Transform* attackPoint, IEnemyProvider* enemyProvider,
                               std::function<void()> destroyCallback) {
    if (engine::ParticleEffect* p = particle.get()) LifeTime = p->settings().startLifetime.min;
    engine::Vec3 at;
    // With no attack point or target there is no instance to report its end, so the callback runs
    // at once.
    if (!attackPoint || !GetTarget(enemyProvider, at)) {
        if (destroyCallback) destroyCallback();
        return;
    }
    engine::Transform* parent = attackPoint->parent();
    MagicBase* instance = CreateInstance(at, engine::Quat::identity(), parent ? parent->parent() : nullptr,
                                         std::move(destroyCallback));
    if (!instance) return;
    // LifeTime must outlast delayBeforeDamage: at 0.2 against a delay of 0.3 the instance is gone
    // before its blow.
    instance->gameObject().destroy(LifeTime);
    instance->startRoutine(
        StrikeAfterDelay(handle<AreaMagic>(), instance->handle<MagicBase>(), delayBeforeDamage));
}

engine::Routine AreaMagic::StrikeAfterDelay(engine::Handle<AreaMagic> definition,
                                            engine::Handle<MagicBase> instance, float delay) {
    // Either object can be destroyed during the wait, so both are held as handles and looked up
    // only afterwards.
    co_await engine::waitSeconds(delay);
    AreaMagic* d = definition.get();
    MagicBase* i = instance.get();
    if (d && i) d->ApplyDamage(*i);
}

void AreaMagic::CopyRunTimeValues(MagicBase& copy) const {
    MagicBase::CopyRunTimeValues(copy);
    if (auto* area = dynamic_cast<AreaMagic*>(&copy)) area->LifeTime = LifeTime;
}

void AreaMagic::dump(engine::DumpWriter& w) const {
    MagicBase::dump(w);
    w.set("LifeTime", LifeTime);
}

bool AreaMagic::GetTarget(IEnemyProvider* enemyProvider, engine::Vec3& position) {
    BaseEnemy* target = PickTarget(enemyProvider);
    if (!target) return false;
    position = target->transform().position();
    return true;
}

std::vector<BaseEnemy*> AreaMagic::EnemiesInBox(const MagicBase& magic) const {
    std::vector<BaseEnemy*> out;
    const engine::Transform& t = magic.transform();
    const engine::Vec3 scale = t.lossyScale();
    // A scale of 2 by 3 reaches 1 to each side and 1.5 up and down.
    for (engine::Collider* c :
         engine::physics::overlapBox(magic.engine(), t.position().xy(), {scale.x, scale.y}, EnemyMask()))
        if (BaseEnemy* enemy = EnemyOf(*c)) out.push_back(enemy);
    return out;
}

} // namespace GameAssets::Scripts
