/*
 * Two ways of striking without a projectile. The single bolt hurts its target during the cast
 * itself and leaves an instance behind only for show. The chain first fixes its list of targets,
 * then a routine on the instance strikes them one by one with a pause after each. The definition
 * supplies damage, sound and bolt template, and the instance holds the drawn bolts and is
 * destroyed when the chain ends.
 */
#include "game/magic/lightning_magics.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/effects/lightning_bolt.h"
#include "game/battle/base_enemy.h"
#include "game/battle/enemies_holder.h"

namespace GameAssets::Scripts::Lightning {

void Lightning::PerformAbility(engine::Transform* attackPoint, IEnemyProvider* enemyProvider,
                               std::function<void()> destroyCallback) {
    BaseEnemy* target = attackPoint ? PickTarget(enemyProvider) : nullptr;
    if (!target) {
        if (destroyCallback) destroyCallback();
        return;
    }
    engine::Transform* parent = attackPoint->parent();
    MagicBase* instance = CreateInstance(target->transform().position(), engine::Quat::fromEuler({0, 0, 180}),
                                         parent ? parent->parent() : nullptr, std::move(destroyCallback));
    // The hit does not depend on the instance: if none was created, the target still takes the
    // damage.
    target->TakeDamage(Damage);
    PlayHitSound();
    if (instance) instance->gameObject().destroy(kStrikeSeconds);
}

std::vector<BaseEnemy*> ChainedLightning::GetTargets(IEnemyProvider* enemyProvider) {
    if (!enemyProvider) return {};
    std::vector<BaseEnemy*> candidates = enemyProvider->GetEnemies(magicClass);
    // Priority and positions are read from every entry below, so null entries must go first.
    std::erase(candidates, nullptr);
    if (candidates.empty()) return {};
    // The first candidate's Priority decides which enemies may start the chain. With priorities 1,
    // 1, 2 the start is drawn from the first two, but the third can still be a later link.
    const int stage = candidates.front()->Priority;
    std::vector<BaseEnemy*> ofStage;
    for (BaseEnemy* e : candidates)
        if (e->Priority == stage) ofStage.push_back(e);
    BaseEnemy* start = ofStage[size_t(engine::Random::range(0, int(ofStage.size())))];
    const engine::Vec2 from = start->transform().position().xy();
    // Distances are measured from the starting enemy, not from link to link. With the start at x 0
    // and others at 3, -2 and 1, the order is 0, 1, -2, 3. Equal distances keep the provider's
    // order.
    std::stable_sort(candidates.begin(), candidates.end(), [from](BaseEnemy* a, BaseEnemy* b) {
        return engine::Vec2::distance(a->transform().position().xy(), from) <
               engine::Vec2::distance(b->transform().position().xy(), from);
    });
    // The cut comes before the claims, so enemies beyond kMaxTargets are not claimed.
    if (candidates.size() > size_t(kMaxTargets)) candidates.resize(size_t(kMaxTargets));
    for (BaseEnemy* e : candidates)
        Claim(*e);
    return candidates;
}

void ChainedLightning::PerformAbility(engine::Transform* attackPoint, IEnemyProvider* enemyProvider,
                                      std::function<void()> destroyCallback) {
    const std::vector<BaseEnemy*> targets =
        attackPoint ? GetTargets(enemyProvider) : std::vector<BaseEnemy*>{};
    if (targets.empty()) {
        if (destroyCallback) destroyCallback();
        return;
    }
    const engine::Vec3 from = attackPoint->position();
    engine::Transform* parent = attackPoint->parent();
    MagicBase* instance = CreateInstance(from, engine::Quat::identity(), parent ? parent->parent() : nullptr,
                                         std::move(destroyCallback));
    if (!instance) return;
    engine::GameObject* container = engine().createObject("LightningContainer", &instance->transform());
    container->transform().setPosition(instance->transform().position());
    container->transform().setLocalScale(engine::Vec3::one());
    // The chain runs past this call and enemies may be gone before their turn, so it gets handles
    // instead of raw pointers.
    std::vector<engine::Handle<BaseEnemy>> handles;
    for (BaseEnemy* e : targets)
        handles.push_back(e->handle<BaseEnemy>());
    instance->startRoutine(
        Chain(handle<ChainedLightning>(), instance->handle<MagicBase>(), from, std::move(handles)));
}

// Static, with its arguments held by value, so nothing in the routine relies on the definition or
// the caller's locals outliving a wait.
engine::Routine ChainedLightning::Chain(engine::Handle<ChainedLightning> definition,
                                        engine::Handle<MagicBase> instance, engine::Vec3 attackPoint,
                                        std::vector<engine::Handle<BaseEnemy>> targets) {
    engine::Handle<BaseEnemy> last;
    for (const engine::Handle<BaseEnemy>& target : targets) {
        // All three handles are resolved again on each turn, because any of the objects may have
        // been destroyed during the last wait.
        BaseEnemy* enemy = target.get();
        ChainedLightning* d = definition.get();
        MagicBase* i = instance.get();
        if (!d || !i) co_return;
        if (!enemy) continue; // gone before its turn: no bolt, no wait
        // If the enemy struck last is gone, the bolt starts from the original attack point again.
        const BaseEnemy* previous = last.get();
        const engine::Vec3 from = previous ? previous->transform().position() : attackPoint;
        last = target;
        // Bolts go in the instance's first child: the container, unless the template has
        // children of its own.
        engine::Transform* holder = i->transform().children().empty()
                                        ? &i->transform()
                                        : &i->transform().children().front()->transform();
        // The bolt is drawn before the damage, while the enemy's position can still be read.
        d->DrawBolt(*holder, from, enemy->transform().position());
        enemy->TakeDamage(d->Damage);
        d->PlayHitSound();
        // The wait also follows the last strike, which keeps the final bolt visible: three targets
        // with a 0.2 second delay are hit at about 0, 0.2 and 0.4, and the instance goes at about
        // 0.6.
        co_await engine::waitSeconds(d->delayBetweenStrikes);
    }
    if (MagicBase* i = instance.get()) i->gameObject().destroy();
}

void ChainedLightning::DrawBolt(engine::Transform& container, engine::Vec3 from, engine::Vec3 to) {
    // Without a bolt template the chain still deals its damage, only unseen.
    if (!lightning) return;
    // The object sits at the midpoint, so (0, 0) to (2, 4) places it at (1, 2); the line's ends
    // are set separately below.
    engine::GameObject* bolt =
        lightning.instantiate(engine(), (from + to) * 0.5f, engine::Quat::identity(), &container);
    if (auto* line = bolt->getComponentInChildren<engine::LightningBolt>()) {
        line->setStart(from);
        line->setEnd(to);
        line->setAutomatic(true);
    }
}

} // namespace GameAssets::Scripts::Lightning
