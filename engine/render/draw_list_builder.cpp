#include "engine/render/draw_list_builder.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/interface_walk.h"
#include "engine/ui/selectable.h"

namespace engine {

DrawList buildDrawList(Engine& engine) {
    return buildDrawList(engine, currentScreenSize(engine));
}

DrawList buildDrawList(Engine& engine, Vec2 screenSize) {
    DrawList out;
    if (const Camera* camera = Camera::main(engine)) {
        out.clearColor = camera->backgroundColor();
        WorldToScreen view = camera->view(screenSize);
        std::vector<WorldDrawable*> drawables;
        for (WorldDrawable* d : engine.findComponents<WorldDrawable>())
            if (d->isActiveAndEnabled() ||
                (d->isAlive() && d->drawsWhileDisabled() && d->gameObject().activeInHierarchy()))
                drawables.push_back(d);
        std::stable_sort(drawables.begin(), drawables.end(),
                         [](const WorldDrawable* a, const WorldDrawable* b) {
                             if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
                             return a->sortingOrder < b->sortingOrder;
                         });
        for (const WorldDrawable* d : drawables)
            d->draw(view, out);
    }

    for (const PlacedGraphic& p : placeInterface(engine, screenSize)) {
        Color tint = Color::white();
        if (auto* s = p.graphic->gameObject().getComponent<Selectable>(); s && s->enabled())
            tint = s->currentTint();
        if (p.graphic->color().a * tint.a <= 0) continue;
        p.graphic->emit(p.at, tint, out);
    }
    return out;
}

} // namespace engine
