// The player's character at the foot of the lane. It never moves and never aims: it asks the
// reels to spin while an enemy of the current wave is within its reach, casts the magic of
// every symbol a reel stops on as many times as the symbol says, and turns its death or the
// level's end into the defeat or victory event that carries the money reward.
#pragma once

#include "engine/core/handle.h"
#include "engine/routines/routine.h"
#include "game/battle/damageable_entity.h"
#include "game/events/game_events.h"

namespace engine {
class SkeletonAnimation;
class GameObject;
} // namespace engine

namespace GameAssets::Scripts {

class IEnemyProvider;
class MagicUpgradeDataContainer;
class SlottableMagic;
class ResultPanel;

struct PlayerAnimationName {
    static constexpr const char* IdleAnimation = "1. Idle";
    static constexpr const char* AttackAnimation = "2. Attack";
    static constexpr const char* SpecialAttackAnimation = "3. SpecialAttack";
    static constexpr const char* DeathAnimation = "4. Death";
    static constexpr const char* WinAnimation = "5. Win";
    static constexpr const char* FlyAnimation = "6. Fly";
};

class Player : public DamageableEntity,
               public EventBusSystem::IEventReceiver<EventBusSystem::PlayerAttackEvent>,
               public EventBusSystem::IEventReceiver<EventBusSystem::PlayerWinEvent> {
public:
    static constexpr float kCastDelay = 0.5f;     // game time from the stop to the first cast
    static constexpr float kBetweenCasts = 0.2f;  // game time
    static constexpr float kAttackGesture = 1.0f; // real time
    static constexpr float kDefeatWait = 1.9f;    // game time
    static constexpr float kVictoryWait = 2.2f;   // game time

    engine::Handle<ResultPanel> defeatPanel;
    engine::Handle<ResultPanel> victoryPanel;
    engine::Handle<engine::GameObject> attackPoint; // where cast magics start
    engine::Handle<engine::SkeletonAnimation> skeletonAnimation;
    float maxAttackDistance = 9; // units up the lane
    float health = 100;

    bool IsPlayer() const override { return true; }
    bool IsAttacking() const { return _isAttacking; }
    bool IsInAttackRange();

    void inject(engine::Container& container) override;
    void OnEvent(EventBusSystem::PlayerAttackEvent e) override;
    void OnEvent(EventBusSystem::PlayerWinEvent e) override;

    std::string typeName() const override { return "Player"; }
    void dump(engine::DumpWriter& w) const override;

protected:
    void onCreated() override;
    void physicsStep() override;
    void Subscribe() override;
    void Unsubscribe() override;
    void OnDeath() override;
    // Over the character's head: its bar is on the screen's interface, not in the world.
    engine::Vec3 PopupAnchor() const override;

private:
    engine::Routine AttackSequence(engine::Handle<SlottableMagic> slot, int reelId);
    engine::Routine AttackAnimation();
    engine::Routine DefeatWait();
    engine::Routine VictoryWait();
    void Play(const char* animation, bool loop);
    void EndAttack(int reelId);

    EventBusSystem::EventBus* _eventBus = nullptr;
    IEnemyProvider* _enemiesProvider = nullptr;
    const MagicUpgradeDataContainer* _magicUpgradeData = nullptr;
    bool _isAttacking = false;
};

} // namespace GameAssets::Scripts
