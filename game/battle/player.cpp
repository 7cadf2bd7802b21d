/*
 * Runs the character's battle on events: while an enemy is in reach, a spin request goes out each
 * physics step; the attack event that comes in starts a routine casting the symbol's magic, and
 * MagicDestroyedEvent carries the reel's id out when the attack ends. `_isAttacking` gates spins,
 * new attacks and the gesture. Death or a win clears it, stops the running routines and then
 * starts the wait that leads to the money event.
 */
#include "game/battle/player.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/di/container.h"
#include "framework/saves/saves.h"
#include "game/battle/base_enemy.h"
#include "game/battle/enemies_holder.h"
#include "game/battle/result_panels.h"
#include "game/battle/reward_holder.h"
#include "game/magic/magic_upgrade_data_container.h"
#include "game/magic/slottable_magic.h"

namespace GameAssets::Scripts {

namespace Events = EventBusSystem;

// Any of the three may be null: without enemies nothing is in range, without upgrade data the
// damage per level is 0.
void Player::inject(engine::Container& container) {
    _eventBus = container.tryResolve<Events::EventBus>();
    _enemiesProvider = container.tryResolve<IEnemyProvider>();
    _magicUpgradeData = container.tryResolve<MagicUpgradeDataContainer>();
}

void Player::Subscribe() {
    if (!_eventBus) return;
    _eventBus->Register<Events::PlayerAttackEvent>(this);
    _eventBus->Register<Events::PlayerWinEvent>(this);
}

void Player::Unsubscribe() {
    if (!_eventBus) return;
    _eventBus->Unregister<Events::PlayerAttackEvent>(this);
    _eventBus->Unregister<Events::PlayerWinEvent>(this);
}

void Player::onCreated() {
    Init(health);
    _isAttacking = true;
    Play(PlayerAnimationName::IdleAnimation, true);
}

// Only height counts, and the difference is signed: with a reach of 9 an enemy 8.9 units above is
// in range, one at exactly 9 is not, one level with or below the character is. Handles whose enemy
// is gone are skipped.
bool Player::IsInAttackRange() {
    if (!_enemiesProvider) return false;
    const float y = transform().position().y;
    for (const auto& h : _enemiesProvider->GetCurrentWave())
        if (const BaseEnemy* e = h.get(); e && e->transform().position().y - y < maxAttackDistance)
            return true;
    return false;
}

void Player::physicsStep() {
    // Raised again on every step while the conditions hold; nothing here remembers an earlier
    // request.
    if (_isAttacking && _eventBus && IsInAttackRange()) _eventBus->Raise(Events::SpinReelEvent());
}

void Player::OnEvent(Events::PlayerAttackEvent e) {
    startRoutine(AttackSequence(e.slot, e.reelId));
}

void Player::EndAttack(int reelId) {
    if (_eventBus) _eventBus->Raise(Events::MagicDestroyedEvent(reelId));
}

engine::Routine Player::AttackSequence(engine::Handle<SlottableMagic> slot, int reelId) {
    // Enemies may have left the range or the battle ended since the spin was requested, so both
    // are checked again.
    if (!IsInAttackRange() || !_isAttacking) {
        EndAttack(reelId);
        co_return;
    }
    startRoutine(AttackAnimation());
    co_await engine::waitSeconds(kCastDelay);
    SlottableMagic* symbol = slot.get();
    MagicBase* magic = symbol ? symbol->Magic.get() : nullptr;
    // A symbol or definition gone with the scene's end: nothing to cast, the attack ends.
    if (!magic) {
        EndAttack(reelId);
        co_return;
    }
    const int damagePerLevel = _magicUpgradeData ? _magicUpgradeData->DamagePerLevel(magic->ItemGrade()) : 0;
    engine::GameObject* point = attackPoint.get();
    engine::Transform* at = point ? &point->transform() : &transform();
    for (int i = 0;; ++i) {
        // Resolved anew each turn because the symbol can vanish during the wait.
        symbol = slot.get();
        magic = symbol ? symbol->Magic.get() : nullptr;
        if (!magic || i >= symbol->magicAmount) break;
        std::function<void()> callback;
        // The last cast carries the end report: with an amount of 3, turns 0 and 1 pass an empty
        // callback and turn 2 one with the reel's id. It captures the bus and the id, not the
        // player.
        if (i == symbol->magicAmount - 1)
            callback = [bus = _eventBus, reelId] {
                if (bus) bus->Raise(Events::MagicDestroyedEvent(reelId));
            };
        magic->Init(at, _enemiesProvider, damagePerLevel, std::move(callback));
        co_await engine::waitSeconds(kBetweenCasts);
    }
}

engine::Routine Player::AttackAnimation() {
    engine::SkeletonAnimation* anim = skeletonAnimation.get();
    // An attack that lands during a gesture leaves it alone, so the running one-second timer still
    // decides the return to idle.
    if (!_isAttacking || (anim && anim->animationName() == PlayerAnimationName::AttackAnimation)) {
        co_await engine::nextFrame();
        co_return;
    }
    if (anim) anim->setAnimationName(PlayerAnimationName::AttackAnimation);
    co_await engine::waitRealSeconds(kAttackGesture);
    if (engine::SkeletonAnimation* a = skeletonAnimation.get())
        a->setAnimationName(PlayerAnimationName::IdleAnimation);
}

void Player::Play(const char* animation, bool loop) {
    if (engine::SkeletonAnimation* anim = skeletonAnimation.get()) anim->play(animation, loop);
}

void Player::OnDeath() {
    _isAttacking = false;
    // Has to come before startRoutine, or the new wait would be stopped too. It also drops a
    // pending return to idle, which would replace the death animation.
    stopAllRoutines();
    Play(PlayerAnimationName::DeathAnimation, false);
    startRoutine(DefeatWait());
}

void Player::OnEvent(Events::PlayerWinEvent) {
    // Once dead the battle ends in defeat, whatever dies after.
    if (!IsAlive()) return;
    _isAttacking = false;
    stopAllRoutines();
    Play(PlayerAnimationName::WinAnimation, false);
    startRoutine(VictoryWait());
}

engine::Routine Player::DefeatWait() {
    if (ResultPanel* panel = defeatPanel.get()) panel->PlaySound();
    co_await engine::waitSeconds(kDefeatWait);
    // Without a reward holder the event still goes out, with 0 money.
    const int money = RewardHolder::Instance ? RewardHolder::Instance->GetDefeatReward() : 0;
    Tesk::Saves::CommitGroup reward; // the money and whatever the end changes, together
    if (_eventBus) _eventBus->Raise(Events::PlayerDiedEvent(money));
}

engine::Routine Player::VictoryWait() {
    if (ResultPanel* panel = victoryPanel.get()) panel->PlaySound();
    co_await engine::waitSeconds(kVictoryWait);
    const int money = RewardHolder::Instance ? RewardHolder::Instance->GetVictoryReward() : 0;
    // The reward and the level it opens (the victory panel's) reach the disk as one commit.
    Tesk::Saves::CommitGroup reward;
    if (_eventBus) _eventBus->Raise(Events::LevelCompletedEvent(money));
}

engine::Vec3 Player::PopupAnchor() const {
    return transform().position() + engine::Vec3{0, 2.2f, 0};
}

void Player::dump(engine::DumpWriter& w) const {
    w.set("health", CurrentHealth());
    w.set("maxHp", MaxHp());
    w.set("attacking", _isAttacking);
    if (auto* anim = skeletonAnimation.get()) w.set("animation", anim->animationName());
}

} // namespace GameAssets::Scripts
