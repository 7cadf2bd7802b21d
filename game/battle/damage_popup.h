// Floating damage numbers: every hit on a living entity shows its damage, rounded, with a
// minus sign, hopping up from the entity's health bar and fading out. Hits on the player are
// larger, red and hop higher. The numbers live on the battle screen's interface canvas.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object_template.h"
#include "framework/run/run.h"

namespace engine {
class Canvas;
class Camera;
class Text;
} // namespace engine

namespace GameAssets::Scripts {

// On the pop-up template: the number and the rectangle that moves.
class DamageTextHolder : public engine::Component {
public:
    engine::Handle<engine::Text> DamageText;
    engine::Handle<engine::GameObject> DamageTextRect;
    std::string typeName() const override { return "DamageTextHolder"; }
};

class DamagePopUpSpawner : public engine::Component {
public:
    static constexpr float kPlayerFontSize = 45;
    static constexpr float kPlayerHop = 50, kEnemyHop = 20; // reference pixels
    static constexpr float kJumpSeconds = 1.0f, kFadeDelay = 0.3f, kFadeSeconds = 0.7f;

    // The battle scene's spawner, set when it is created.
    static inline Tesk::RunLocal<engine::Handle<DamagePopUpSpawner>> Instance;

    engine::ObjectTemplate damageTextTemplate; // carries a DamageTextHolder
    engine::Handle<engine::Canvas> uiCanvas;
    engine::Handle<engine::Camera> cam; // empty: the scene's main camera

    void SpawnDamagePopup(engine::Vec3 worldPosition, float damageAmount, bool isPlayer);

    // "-" and the damage rounded half to even, without decimals.
    static std::string PopupText(float damageAmount);

    std::string typeName() const override { return "DamagePopUpSpawner"; }

protected:
    void onCreated() override;
    void onDestroyed() override;
};

} // namespace GameAssets::Scripts
