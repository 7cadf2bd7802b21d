// Anything in the battle that has health: the player's character and every enemy. It takes
// damage through TakeDamage, shows its health on a bar and a floating number, and dies exactly
// once when its health reaches zero; what dying means is the subclass's business.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "game/events/event_receiver_entity.h"

namespace engine {
class Slider;
class Text;
} // namespace engine

namespace GameAssets::Scripts {

class HealthBar;

class DamageableEntity : public EventBusSystem::EventReceiverEntity {
public:
    // Set in the object template; may be empty (no bar shown).
    engine::Handle<HealthBar> healthBar;

    float CurrentHealth() const { return currentHealth_; }
    float MaxHp() const { return maxHp_; }
    bool IsAlive() const { return isAlive_; }

    virtual bool IsPlayer() const = 0;
    // Negative damage heals, never above MaxHp. The pop-up shows the damage asked for.
    virtual void TakeDamage(float damage);

    void Init(float maxHp);

protected:
    // Runs once, from Die, while IsAlive is still true.
    virtual void OnDeath() = 0;
    // Where the hit's number appears: the bar's slider (the player's: its handle).
    virtual engine::Vec3 PopupAnchor() const;

    float currentHealth_ = 0;
    float maxHp_ = 0;

private:
    void Die();
    bool isAlive_ = true;
};

// The bar over an entity: a slider among its children whose value follows the health.
class HealthBar : public engine::Component {
public:
    static constexpr float kTweenSeconds = 0.3f;

    engine::Handle<DamageableEntity> Entity;
    engine::Slider* HpSlider() const { return slider_.get(); }

    virtual void Init(DamageableEntity& entity);
    void UpdateHealthValue();

    std::string typeName() const override { return "HealthBar"; }

protected:
    engine::Handle<engine::Slider> slider_;
};

// The player's bar, with the health written beside it as a whole number.
class PlayerHealthBar : public HealthBar {
public:
    engine::Handle<engine::Text> healthText;

    void Init(DamageableEntity& entity) override;
    // Reads the slider, not its argument, so the number counts down with the bar's tween.
    void SetCurrentHealthText(float value);

    std::string typeName() const override { return "PlayerHealthBar"; }

private:
    engine::Connection valueChanged_;
};

} // namespace GameAssets::Scripts
