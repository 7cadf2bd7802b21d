// A magic definition: the template object a reel symbol refers to. Its first four fields
// identify the magic (element, grade, base damage, reel cooldown); the rest say how it looks
// and sounds when it is cast. Casting computes the damage from the saved upgrade level, plays
// the cast sound and hands over to the delivery of the derived kind, which picks its targets
// from the enemy registry and creates the visible instances: copies of the definition, made
// from the same template, that travel, strike and go. The instance that carries the destroy
// callback calls it when it is destroyed, which ends the attack of its reel.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/math.h"
#include "engine/core/object_template.h"
#include "engine/physics/layers.h"
#include "game/shared/game_types.h"

namespace engine {
class Collider;
class Transform;
} // namespace engine

namespace GameAssets::Scripts {

class IEnemyProvider;
class BaseEnemy;

class MagicBase : public engine::Component {
public:
    static constexpr const char* kEnemyLayer = "Enemy";
    static constexpr float kHitEffectSeconds = 2;

    MagicBase() = default;
    MagicBase(Scripts::MagicClass magicClass_, Scripts::ItemGrade itemGrade_, float startDamage_,
              int reelCooldown_)
        : magicClass(magicClass_), itemGrade(itemGrade_), startDamage(startDamage_),
          reelCooldown(reelCooldown_) {}

    Scripts::MagicClass magicClass = Scripts::MagicClass::Air;
    Scripts::ItemGrade itemGrade = Scripts::ItemGrade::Common;
    float startDamage = 0;
    int reelCooldown = 0; // whole seconds the reel cools down after this magic

    engine::ObjectTemplate hitEffectTemplate; // shown where a target is hit (some kinds)
    engine::ObjectTemplate magicSound;        // carries a MagicSoundController: the cast
    engine::ObjectTemplate damageSound;       // the same for a hit
    std::uint32_t EnemiesLayerMask = 0;       // set by Init
    float Damage = 0;                         // per hit; set by Init
    std::function<void()> DestroyCallback;    // called when this object is destroyed

    // What this definition was made from: every instance of a cast is a fresh copy of it, so
    // it carries the definition's configured values. Set by whoever makes the definition.
    engine::ObjectTemplate instanceTemplate;

    Scripts::MagicClass MagicClass() const { return magicClass; }
    Scripts::ItemGrade ItemGrade() const { return itemGrade; }
    int ReelCooldown() const { return reelCooldown; }

    // One cast. `damagePerLevel` is the upgrade step of the magic's grade; `destroyCallback`
    // is given to the last cast of an attack only.
    void Init(engine::Transform* attackPoint, IEnemyProvider* enemyProvider, int damagePerLevel,
              std::function<void()> destroyCallback);

    // The delivery. A cast that finds no target calls `destroyCallback` at once.
    virtual void PerformAbility(engine::Transform* attackPoint, IEnemyProvider* enemyProvider,
                                std::function<void()> destroyCallback) = 0;

    // The damage of a cast: startDamage plus the step times the saved level of this element
    // and grade (0 when the store has no such value).
    float ComputeDamage(int damagePerLevel) const;

    // The unit vector from `attackPoint` to `target`; zero when they are 1e-5 apart or less.
    static engine::Vec3 GetDirection(engine::Vec3 target, engine::Vec3 attackPoint);
    // The turn about the depth axis from the up axis to that direction (counter-clockwise
    // when it points left or straight up or down); none when the direction is zero.
    static engine::Quat GetRotation(engine::Vec3 target, engine::Vec3 attackPoint);
    // The enemy a collider belongs to: its object's grandparent carries it (enemy, model
    // holder, model with the hit box). Null when there is none.
    static BaseEnemy* EnemyOf(const engine::Collider& collider);

    std::string typeName() const override { return "MagicBase"; }
    void dump(engine::DumpWriter& w) const override;

protected:
    void onDestroyed() override;

    // A candidate of this element drawn uniformly from the registry and claimed (its
    // element set to this one, the damage counted against its predicted health); null when
    // there is none.
    BaseEnemy* PickTarget(IEnemyProvider* enemyProvider);
    void Claim(BaseEnemy& enemy) const;
    // A copy of this definition at a world position and rotation, with this cast's damage,
    // carrying `destroyCallback`. Null without a template.
    MagicBase* CreateInstance(engine::Vec3 position, engine::Quat rotation, engine::Transform* parent,
                              std::function<void()> destroyCallback);
    template <class T>
    T* CreateInstanceOf(engine::Vec3 position, engine::Quat rotation, engine::Transform* parent,
                        std::function<void()> destroyCallback) {
        return dynamic_cast<T*>(CreateInstance(position, rotation, parent, std::move(destroyCallback)));
    }
    // What a cast set on this definition, handed to a copy just made from its template (which
    // carries only the configured values). Each kind that sets more at a cast adds its own.
    virtual void CopyRunTimeValues(MagicBase& copy) const;
    // Plays a sound by making a copy of its template at the origin.
    void PlaySound(const engine::ObjectTemplate& sound);
    void PlayHitSound() { PlaySound(damageSound); }
    // A copy of hitEffectTemplate at `position` under `parent`, removed `seconds` later.
    void ShowHitEffect(engine::Vec3 position, engine::Transform* parent, float seconds);
    engine::LayerMask EnemyMask() const { return engine::LayerMask(EnemiesLayerMask); }
};

// A definition whose cast shows nothing and ends the attack at once.
class InstantMagic : public MagicBase {
public:
    using MagicBase::MagicBase;
    void PerformAbility(engine::Transform*, IEnemyProvider*, std::function<void()> destroyCallback) override {
        if (destroyCallback) destroyCallback();
    }
    std::string typeName() const override { return "InstantMagic"; }
};

} // namespace GameAssets::Scripts
