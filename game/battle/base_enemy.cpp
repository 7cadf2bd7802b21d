/*
 * Carries one enemy from spawn to death. Init fills it from a stats record, puts the model under
 * its holder and starts the attack loop, so it has to run before the other calls mean anything.
 * From then on physicsStep walks the enemy and sets _isInAttackRange, which the attack loop reads
 * through PerformAttack when its wait ends. Freeze, Stun and OnDeath clear _active, which holds
 * back both walking and blows, and timers on the real clock set it again after a freeze or stun.
 */
#include "game/battle/base_enemy.h"

#include <algorithm>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/di/container.h"
#include "engine/render/draw_list.h"
#include "engine/tweens/tween_manager.h"
#include "engine/ui/canvas.h"

namespace GameAssets::Scripts {

namespace {
engine::Color blend(engine::Color a, engine::Color b, float t) {
    // Keeps a long last frame from shooting past the target colour. Halfway from white to (1,
    // 0.25, 0.25) gives (1, 0.625, 0.625).
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace

void BaseEnemy::inject(engine::Container& container) {
    // The bus may be null here; the death report checks for that before raising its event.
    _eventBus = container.tryResolve<EventBusSystem::EventBus>();
}

engine::SkeletonAnimation* BaseEnemy::Animation() const {
    return _skeletonAnimation.get();
}

void BaseEnemy::Init(DamageableEntity* player, const EnemyStats& enemyStats, int stageNumber) {
    DamageableEntity::Init(enemyStats.MaxHp());
    magicClass = MagicClass::None;
    _predictedHealth = MaxHp();
    // With the default order of 1001 and SpawnedAmount at 3, the bar gets 998, one more than the
    // 997 its model gets below.
    if (engine::Canvas* canvas = hpCanvas.get()) canvas->setSortingOrder(hpCanvasOrder - SpawnedAmount);
    _player = player ? player->handle<DamageableEntity>() : engine::Handle<DamageableEntity>();
    if (player) {
        // Copied once, so the enemy walks to where the player stood at Init and does not follow
        // later moves.
        const engine::Vec3 p = player->transform().position();
        _playerPosition = {p.x, p.y};
    }
    // Takes over the four battle numbers; the experience and the name go to fields of their own
    // below.
    _stats =
        EnemyStats(enemyStats.Damage(), enemyStats.AttackSpeed(), enemyStats.MaxHp(), enemyStats.MoveSpeed());
    Priority = stageNumber;
    _xpForKill = enemyStats.Xp();
    kind_ = enemyStats.Name();

    engine::GameObject* holder = modelHolder.get();
    if (enemyStats.Model() && holder) {
        engine::GameObject* model = enemyStats.Model().instantiate(engine(), &holder->transform());
        // Each later enemy draws behind the earlier ones.
        for (auto* d : model->getComponentsInChildren<engine::WorldDrawable>(true))
            d->sortingOrder = 1000 - SpawnedAmount;
        if (auto* anim = model->getComponentInChildren<engine::SkeletonAnimation>(true)) {
            _skeletonAnimation = anim->handle<engine::SkeletonAnimation>();
            _originalColor = anim->tint();
        }
    }
    // Comes after the model is made, because Play does nothing while the skeleton handle is empty.
    Play(EnemySkeletonAnimationKeys::FrontWalk);
    // A second Init must not start a second loop, which would double the blows.
    if (!_behaviorStarted) {
        _behaviorStarted = true;
        startRoutine(AttackLoop());
    }
    _moveSpeed = _stats.MoveSpeed();
}

void BaseEnemy::Play(const char* animation) {
    if (engine::SkeletonAnimation* anim = _skeletonAnimation.get()) anim->setAnimationName(animation);
}

engine::Routine BaseEnemy::AttackLoop() {
    for (;;) {
        // A dead enemy never attacks again.
        if (!IsAlive()) co_return;
        // Frozen or stunned: the loop waits for the enemy to walk again instead of ending.
        if (!_active) {
            // Death ends this wait too, so a enemy killed while frozen goes back to the check
            // above and the loop finishes.
            co_await engine::waitUntil([this] { return _active || !IsAlive(); });
            continue;
        }
        // AttackSpeed is the seconds between blows. The wait runs during the walk as well: with a
        // period of 2, an enemy that comes into range 1.5 seconds into a wait strikes 0.5 seconds
        // later.
        co_await engine::waitSeconds(_stats.AttackSpeed());
        PerformAttack();
    }
}

void BaseEnemy::PerformAttack() {
    // Frozen or stunned, it holds the blow its wait was about to land.
    if (!_isInAttackRange || !_active || !IsAlive()) return;
    Play(EnemySkeletonAnimationKeys::FrontAttack);
    if (DamageableEntity* player = _player.get()) player->TakeDamage(_stats.Damage());
}

void BaseEnemy::physicsStep() {
    // A freeze or stun that ends after death sets _active again; the dead stay where they fell.
    if (!_active || !IsAlive() || _isInAttackRange) return;
    engine::Transform& t = transform();
    engine::Vec3 p = t.position();
    const float step = _moveSpeed * engine().time().deltaTime;
    // The max and min stop a large step at the player's height. Range is tested after the move, so
    // the enemy may halt a little below the line: with the player at 0, a step of 0.3 from 2.1
    // ends at 1.8, and the next step returns early.
    p.y = p.y > _playerPosition.y ? std::max(_playerPosition.y, p.y - step)
                                  : std::min(_playerPosition.y, p.y + step);
    t.setPosition(p);
    TestRange();
}

void BaseEnemy::ShowWhatItDoes() {
    if (!_active || !IsAlive()) return;
    Play(_isInAttackRange ? EnemySkeletonAnimationKeys::FrontAttack : EnemySkeletonAnimationKeys::FrontWalk);
}

void BaseEnemy::TestRange() {
    // Runs after a walking step and at the end of a push. An enemy pushed out of range keeps the
    // flag until the push ends, so physicsStep does not walk it against the tween.
    _isInAttackRange = transform().position().y <= _playerPosition.y + kStopAbovePlayer;
}

void BaseEnemy::TakeDamage(float damage) {
    // Started before the damage is applied, so a killing blow starts a flash as well.
    startRoutine(HitFlash());
    DamageableEntity::TakeDamage(damage);
}

engine::Routine BaseEnemy::HitFlash() {
    const float half = damageEffectDuration * 0.5f;
    auto tint = [this](engine::Color c) {
        if (engine::SkeletonAnimation* anim = _skeletonAnimation.get()) anim->setTint(c);
    };
    for (int leg = 0; leg < 2; ++leg) {
        const engine::Color from = leg == 0 ? _originalColor : damageColor;
        const engine::Color to = leg == 0 ? damageColor : _originalColor;
        // With a duration of 0.2 each leg lasts 0.1 seconds. A duration of 0 skips both loops, so
        // t / half never divides by zero.
        for (float t = 0; t < half; t += engine().time().deltaTime) {
            tint(blend(from, to, t / half));
            co_await engine::nextFrame();
        }
    }
    // The loop stops short of the full blend, so the exact colour is set here.
    tint(_originalColor);
}

void BaseEnemy::CountPredictedHealth(float damage) {
    // Runs ahead of the real health: two claims of 60 on 100 leave -20, and IsGoingToDie is true
    // before either has landed.
    if (damage >= 0) _predictedHealth -= damage;
}

void BaseEnemy::Freeze(float time) {
    if (!IsAlive()) return;
    _active = false;
    Play(EnemySkeletonAnimationKeys::FrontIdle);
    // Overlapping freezes each schedule their own end; the first to come releases the enemy.
    engine().routines().delay(
        time, engine::Clock::Real,
        [this] {
            _active = true;
            ShowWhatItDoes();
        },
        handle<BaseEnemy>());
}

void BaseEnemy::Stun(float time) {
    if (!IsAlive() || !_canBeStunned) return;
    _canBeStunned = false;
    _active = false;
    // Switches the skeleton off where a freeze plays the idle animation; the timer below switches
    // it on again.
    if (engine::SkeletonAnimation* anim = _skeletonAnimation.get()) anim->setEnabled(false);
    engine().routines().delay(
        time, engine::Clock::Real,
        [this] {
            _active = true;
            _canBeStunned = true;
            if (engine::SkeletonAnimation* anim = _skeletonAnimation.get()) anim->setEnabled(true);
            ShowWhatItDoes();
        },
        handle<BaseEnemy>());
}

void BaseEnemy::SlowDown(float duration) {
    // A slow in force refuses further slows, as a stun or push in force does.
    if (!IsAlive() || !_canBeSlowed) return;
    _canBeSlowed = false;
    // The full speed comes from _stats, which the slow leaves alone, so 2 drops to 1 and returns
    // to exactly 2.
    const float fullSpeed = _stats.MoveSpeed();
    _moveSpeed *= 0.5f;
    engine().routines().delay(
        duration, engine::Clock::Real,
        [this, fullSpeed] {
            _moveSpeed = fullSpeed;
            _canBeSlowed = true;
        },
        handle<BaseEnemy>());
}

void BaseEnemy::PushBack(float force) {
    if (!IsAlive() || !_canBePushed) return;
    _canBePushed = false;
    const engine::Vec3 p = transform().position();
    // The tween's end goes through a handle, as the enemy may be gone before the push is over.
    engine::Handle<BaseEnemy> self = handle<BaseEnemy>();
    engine()
        .tweens()
        .move(transform(), {p.x, p.y + force, p.z}, kPushSeconds)
        .ease(engine::Ease::OutQuad)
        .onComplete([self] {
            BaseEnemy* e = self.get();
            if (!e) return;
            e->_canBePushed = true;
            e->TestRange();
            if (!e->_isInAttackRange) e->ShowWhatItDoes();
        });
}

void BaseEnemy::OnDeath() {
    _active = false;
    if (engine::SkeletonAnimation* anim = _skeletonAnimation.get()) {
        anim->setLoop(false);
        anim->setAnimationName(EnemySkeletonAnimationKeys::FrontDeath);
    }
    // Copied to locals so that the delayed report reads nothing from the enemy itself.
    EventBusSystem::EventBus* bus = _eventBus;
    const int xp = _xpForKill;
    engine::Handle<BaseEnemy> self = handle<BaseEnemy>();
    engine().routines().delay(
        kDeathReportDelay, engine::Clock::Real,
        [bus, xp, self] {
            if (bus) bus->Raise(EventBusSystem::EnemyDiedEvent(xp, self));
        },
        self);
}

void BaseEnemy::dump(engine::DumpWriter& w) const {
    w.set("kind", kind_);
    w.set("stage", Priority);
    w.set("health", CurrentHealth());
    w.set("maxHp", MaxHp());
    w.set("predictedHealth", _predictedHealth);
    w.set("claim", ToString(magicClass));
    w.set("alive", IsAlive());
    w.set("active", _active);
    w.set("inAttackRange", _isInAttackRange);
    // These three turn the "can be" flags around. A frozen enemy that is not stunned shows active
    // false and stunned false.
    w.set("stunned", !_canBeStunned);
    w.set("slowed", !_canBeSlowed);
    w.set("pushed", !_canBePushed);
    w.set("moveSpeed", _moveSpeed);
    const engine::Vec3 p = transform().position();
    w.set("x", p.x);
    w.set("y", p.y);
}

} // namespace GameAssets::Scripts
