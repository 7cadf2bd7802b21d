/*
 * Turns one hit into a short-lived text object on the interface canvas. SpawnDamagePopup fills a
 * fresh copy of the template, moves it to the hit's screen position and starts a hop and a fade
 * together. Nothing keeps the pop-up afterwards; it is destroyed when its fade completes. Callers
 * reach the spawner through the static Instance, which follows the component's creation and
 * destruction.
 */
#include "game/battle/damage_popup.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/tweens/widget_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace GameAssets::Scripts {

void DamagePopUpSpawner::onCreated() {
    Instance = handle<DamagePopUpSpawner>();
}

void DamagePopUpSpawner::onDestroyed() {
    // A newer spawner may already have taken Instance, so it is cleared only if it refers to this
    // one or to one that is gone.
    if (Instance.refersTo(this) || Instance.gone()) Instance.reset();
}

std::string DamagePopUpSpawner::PopupText(float damageAmount) {
    // nearbyint rounds in the default mode, to nearest with halves to even.
    std::string text = "-";
    // Halves go to the even neighbour: 2.5 gives "-2" and 3.5 gives "-4".
    text += std::to_string((long long)std::nearbyint(damageAmount));
    return text;
}

void DamagePopUpSpawner::SpawnDamagePopup(engine::Vec3 worldPosition, float damageAmount, bool isPlayer) {
    engine::Canvas* canvas = uiCanvas.get();
    if (!damageTextTemplate || !canvas) return;
    engine::Engine& eng = engine();
    engine::GameObject* popup = damageTextTemplate.instantiate(eng, &canvas->transform());
    auto* holder = popup->getComponentInChildren<DamageTextHolder>(true);
    engine::Text* text = holder ? holder->DamageText.get() : nullptr;
    engine::GameObject* rectObject = holder ? holder->DamageTextRect.get() : nullptr;
    if (!rectObject) rectObject = popup;
    if (text) {
        text->setText(PopupText(damageAmount));
        text->setColor(isPlayer ? engine::Color{1, 0, 0, 1} : engine::Color::white());
        if (isPlayer) text->setFontSize(kPlayerFontSize);
    }

    const engine::Camera* camera = cam.get() ? cam.get() : engine::Camera::main(eng);
    engine::Transform& rect = rectObject->transform();
    if (camera) {
        const engine::Vec2 screen = camera->worldToScreen(worldPosition, engine::currentScreenSize(eng));
        rect.setPosition({screen.x, screen.y, 0});
    }
    // The canvas's children are placed in screen pixels; the hop is given in reference pixels.
    const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.f;
    // At a scale factor of 2 the player's 50 becomes 100 screen pixels. A factor of zero or less
    // counts as 1, otherwise the number would not rise.
    const float hop = (isPlayer ? kPlayerHop : kEnemyHop) * scale;
    auto& tweens = eng.tweens();
    tweens.jump(rect, rect.position() + engine::Vec3{0, hop, 0}, 1.f * scale, 1, kJumpSeconds)
        .ease(engine::Ease::OutQuad);
    // The fade's 0.3 s delay and 0.7 s run add up to the jump's 1 s, so the object goes as the hop
    // ends. Without a text there is no fade to wait for, and the jump's length times the
    // destruction.
    engine::Handle<engine::GameObject> target = popup->handle();
    if (text)
        engine::tweenAlpha(tweens, *text, 0, kFadeSeconds)
            .delay(kFadeDelay)
            .ease(engine::Ease::Linear)
            .onComplete([target] {
                if (engine::GameObject* o = target.get()) o->destroy();
            });
    else
        popup->destroy(kJumpSeconds);
}

} // namespace GameAssets::Scripts
