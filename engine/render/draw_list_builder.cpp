/*
 * Appends to one DrawList in a fixed sequence of world, interface and focus ring, so that sequence
 * is the paint order. The final item count stays in the engine's RenderLists and sizes the
 * reservation of the next build.
 */
#include "engine/render/draw_list_builder.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_lists.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/interface_walk.h"
#include "engine/ui/selectable.h"

namespace engine {

DrawList buildDrawList(Engine& engine) {
    return buildDrawList(engine, currentScreenSize(engine));
}

DrawList buildDrawList(Engine& engine, Vec2 screenSize) {
    RenderLists& lists = engine.renderLists();
    DrawList out;
    out.items.reserve(lists.drawListSizeHint);
    if (const Camera* camera = lists.mainCamera()) {
        out.clearColor = camera->backgroundColor();
        WorldToScreen view = camera->view(screenSize);
        for (const WorldDrawable* d : lists.drawablesInPaintOrder()) {
            // Members are alive and on active objects; a disabled one may still show.
            if (d->enabled() || d->drawsWhileDisabled()) d->draw(view, out);
        }
    }

    for (const PlacedGraphic& p : placeInterface(engine, screenSize)) {
        Color tint = Color::white();
        if (p.look && p.look->enabled()) tint = p.look->currentTint();
        // Own alpha and tint alpha are multiplied, so either one at 0 skips the graphic: 0.8 under
        // a tint of alpha 0 gives 0, and emit() is not called.
        if (p.graphic->color().a * tint.a <= 0) continue;
        p.graphic->emit(p.at, tint, out);
    }
    if (const FocusNavigator* focus = engine.module<FocusNavigator>()) focus->drawRing(out);
    lists.drawListSizeHint = out.items.size();
    return out;
}

} // namespace engine
