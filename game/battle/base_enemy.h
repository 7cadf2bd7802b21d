// The one enemy behaviour of the battle. Every enemy is the same shell (health bar canvas, an
// empty holder for the model); its kind's stats record brings the numbers and the model. It
// walks straight down its lane toward the player's character, stops two units above it and
// hits it at a fixed period; magics damage it, claim it as a target, and may freeze, stun,
// slow or push it back. On death it plays its death animation and reports the experience it
// was worth.
#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/routines/routine.h"
#include "framework/run/run.h"
#include "game/battle/damageable_entity.h"
#include "game/battle/enemy_stats.h"
#include "game/events/game_events.h"
#include "game/shared/game_types.h"

namespace engine {
class Canvas;
class SkeletonAnimation;
} // namespace engine

namespace GameAssets::Scripts {

struct EnemySkeletonAnimationKeys {
    static constexpr const char* FrontIdle = "Front_Idle";
    static constexpr const char* FrontWalk = "Front_Walk";
    static constexpr const char* FrontAttack = "Front_Attack";
    static constexpr const char* FrontDeath = "Front_Death";
};

class BaseEnemy : public DamageableEntity {
public:
    static constexpr float kStopAbovePlayer = 2; // units
    static constexpr float kDeathReportDelay = 0.2f;
    static constexpr float kPushSeconds = 0.5f;

    // Enemies spawned since the battle began; the spawner resets it and counts each spawn.
    static inline Tesk::RunLocal<int> SpawnedAmount{0};

    // Set in the object template.
    engine::Handle<engine::GameObject> modelHolder;
    engine::Handle<engine::Canvas> hpCanvas;
    // The health bar canvas's sorting order for the battle's first enemy; each later one sorts
    // one lower, behind the earlier ones.
    int hpCanvasOrder = 1001;
    engine::Color damageColor{1, 0.25f, 0.25f, 1};
    float damageEffectDuration = 0.2f;

    MagicClass magicClass = MagicClass::None; // element of the last magic that claimed it
    int Priority = 0;                         // the stage (wave) that spawned it

    bool IsPlayer() const override { return false; }
    bool IsGoingToDie() const { return _predictedHealth <= 0; }
    bool IsDamaged() const { return _predictedHealth < MaxHp(); }
    float PredictedHealth() const { return _predictedHealth; }

    virtual void Init(DamageableEntity* player, const EnemyStats& enemyStats, int stageNumber);
    void TakeDamage(float damage) override;
    // A magic aims `damage` at it; negative values change nothing.
    void CountPredictedHealth(float damage);

    void Freeze(float time);
    void Stun(float time);
    void SlowDown(float duration);
    void PushBack(float force);

    // What the registry, tests and the state dump read.
    bool Active() const { return _active; }
    bool IsInAttackRange() const { return _isInAttackRange; }
    bool CanBePushed() const { return _canBePushed; }
    bool CanBeStunned() const { return _canBeStunned; }
    bool CanBeSlowed() const { return _canBeSlowed; }
    float MoveSpeed() const { return _moveSpeed; }
    int XpForKill() const { return _xpForKill; }
    const std::string& Kind() const { return kind_; }
    const EnemyStats& Stats() const { return _stats; }
    engine::SkeletonAnimation* Animation() const;

    void inject(engine::Container& container) override;
    std::string typeName() const override { return "BaseEnemy"; }
    void dump(engine::DumpWriter& w) const override;

protected:
    void Subscribe() override {}
    void Unsubscribe() override {}
    void OnDeath() override;
    virtual void PerformAttack();
    void physicsStep() override;

private:
    engine::Routine AttackLoop();
    engine::Routine HitFlash();
    void Play(const char* animation);
    // Released or back from a push: the look of what it now does, walking or attacking; a
    // frozen or stunned enemy keeps its still look.
    void ShowWhatItDoes();
    void TestRange();

    EventBusSystem::EventBus* _eventBus = nullptr;
    EnemyStats _stats;
    engine::Handle<DamageableEntity> _player;
    engine::Handle<engine::SkeletonAnimation> _skeletonAnimation;
    bool _behaviorStarted = false;
    engine::Vec2 _playerPosition{};
    engine::Color _originalColor = engine::Color::white();
    float _moveSpeed = 0;
    bool _active = true;
    bool _isInAttackRange = false;
    bool _canBePushed = true;
    bool _canBeStunned = true;
    bool _canBeSlowed = true;
    int _xpForKill = 0;
    float _predictedHealth = 0;
    std::string kind_;
};

} // namespace GameAssets::Scripts
