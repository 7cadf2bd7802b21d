/*
 * Finds the header's fourth ancestor and, if it exists and has a child, positions the header from
 * that child's height and the screen's width.
 */
#include "game/menus/common/battle_page_header_wrapper.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"

namespace GameAssets::Scripts::UI::Common {

void BattlePageHeaderWrapper::onCreated() {
    _rectTransform = &gameObject().rectTransform();
    engine::Transform* up = &transform();
    // The walk starts at the header itself and ends early with null when fewer than four ancestors
    // exist.
    for (int i = 0; i < 4 && up; ++i)
        up = up->parent();
    if (!up || up->childCount() == 0) {
        engine::log::warning("BattlePageHeaderWrapper: " + gameObject().name() +
                             " has no first child four levels up; left where it is");
        return;
    }
    const float y = up->child(0).position().y;
    transform().setPosition({engine::currentScreenSize(engine()).x * 0.5f, y - 100.f, 0});
}

} // namespace GameAssets::Scripts::UI::Common
