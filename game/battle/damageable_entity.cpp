#include "game/battle/damageable_entity.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/tweens/widget_tweens.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/battle/damage_popup.h"

namespace GameAssets::Scripts {

void DamageableEntity::Init(float maxHp) {
    currentHealth_ = maxHp_ = maxHp;
    if (HealthBar* bar = healthBar.get()) bar->Init(*this);
}

void DamageableEntity::TakeDamage(float damage) {
    currentHealth_ = std::clamp(currentHealth_ - damage, 0.f, std::max(0.f, maxHp_));
    if (HealthBar* bar = healthBar.get()) bar->UpdateHealthValue();
    // The scene's spawner is class-wide; an entity of another engine (tests run several) has
    // no pop-ups rather than some in a foreign scene.
    if (isAlive_)
        if (DamagePopUpSpawner* popups = DamagePopUpSpawner::Instance.get();
            popups && &popups->engine() == &engine())
            popups->SpawnDamagePopup(PopupAnchor(), damage, IsPlayer());
    // Health is clamped, so this is reached exactly when the damage covered what was left.
    if (std::fabs(currentHealth_) < 8 * std::numeric_limits<float>::min() && isAlive_) Die();
}

engine::Vec3 DamageableEntity::PopupAnchor() const {
    HealthBar* bar = healthBar.get();
    engine::Slider* slider = bar ? bar->HpSlider() : nullptr;
    if (!slider) return transform().position();
    if (IsPlayer())
        if (engine::GameObject* handle = slider->handleRect()) return handle->transform().position();
    return slider->transform().position();
}

void DamageableEntity::Die() {
    OnDeath();
    isAlive_ = false;
    // The delay lets the death animation and the delayed death report run.
    if (!IsPlayer()) gameObject().destroy(1.0f);
}

void HealthBar::Init(DamageableEntity& entity) {
    engine::Slider* slider = gameObject().getComponentInChildren<engine::Slider>(true);
    slider_ = slider ? slider->handle<engine::Slider>() : engine::Handle<engine::Slider>();
    Entity = entity.handle<DamageableEntity>();
    if (!slider) return;
    slider->setMaxValue(entity.MaxHp());
    slider->setValue(entity.MaxHp());
    // Enemy bars appear with the first wound.
    if (!entity.IsPlayer()) slider->gameObject().setActive(false);
}

void HealthBar::UpdateHealthValue() {
    engine::Slider* slider = slider_.get();
    DamageableEntity* entity = Entity.get();
    if (!slider || !entity) return;
    if (!entity->IsAlive() && !entity->IsPlayer()) {
        slider->gameObject().setActive(false);
        return;
    }
    if (entity->CurrentHealth() < entity->MaxHp() && !slider->gameObject().activeInHierarchy())
        slider->gameObject().setActive(true);
    engine::tweenValue(engine().tweens(), *slider, entity->CurrentHealth(), kTweenSeconds);
}

void PlayerHealthBar::Init(DamageableEntity& entity) {
    HealthBar::Init(entity);
    if (engine::Text* text = healthText.get()) {
        // A general number: "100", "12.5".
        std::ostringstream max;
        max << entity.MaxHp();
        text->setText(max.str());
    }
    if (engine::Slider* slider = HpSlider())
        valueChanged_ = slider->valueChanged.connect([this](float v) { SetCurrentHealthText(v); });
}

void PlayerHealthBar::SetCurrentHealthText(float) {
    engine::Slider* slider = HpSlider();
    engine::Text* text = healthText.get();
    if (slider && text) text->setText(std::to_string((long long)std::trunc(slider->value())));
}

} // namespace GameAssets::Scripts
