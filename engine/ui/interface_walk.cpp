/*
 * Keeps one shared list of placed graphics current. While the change counter and screen size
 * match, placeInterface returns the list as it is; otherwise it sorts the root canvases, refreshes
 * each and lets a Walker append its tree. The list is refilled in place, so a reference from an
 * earlier call sees the new contents.
 */
#include "engine/ui/interface_walk.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_lists.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {

struct Walker {
    Canvas* canvas;
    WorldToScreen view;
    std::vector<PlacedGraphic>& out;

    // The clip state is passed by value, so a mask narrows it for its own subtree while siblings
    // keep the caller's.
    void walk(GameObject& o, bool clipped, Rect clip) {
        if (!o.isAlive() || !o.activeInHierarchy()) return;
        const KindMask kinds = o.kinds();
        // Runs before the children are visited, because it moves them and their quads are computed
        // on the way down.
        if (kinds & HorizontalLayout::kind())
            if (auto* h = o.getComponent<HorizontalLayout>(); h && h->isActiveAndEnabled()) h->layout();
        const RectTransform& rt = o.transform();
        bool hasMask = false;
        if (kinds & (Graphic::kind() | Mask::kind())) {
            Selectable* look = kinds & Selectable::kind() ? o.getComponent<Selectable>() : nullptr;
            for (auto& c : o.components()) {
                const KindMask k = c->kinds();
                if ((k & Graphic::kind()) && c->isActiveAndEnabled())
                    out.push_back({static_cast<Graphic*>(c.get()),
                                   canvas,
                                   {screenQuadOf(rt, rt.rect(), view), view, clipped, clip},
                                   look});
                if ((k & Mask::kind()) && c->isActiveAndEnabled()) hasMask = true;
            }
        }
        // Applied after the component loop, so graphics on the masking object itself get only the
        // inherited clip, wherever the mask sits among the components. Nested masks intersect: a
        // clip spanning x 0 to 100 and a mask spanning 60 to 160 leave 60 to 100.
        if (hasMask) {
            Rect own = screenQuadOf(rt, rt.rect(), view).dest;
            clip = clipped ? Rect::intersect(clip, own) : own;
            clipped = true;
            // Nothing below an empty clip can be seen or hit.
            if (clip.width <= 0 || clip.height <= 0) return;
        }
        for (const auto& kid : rt.children())
            walk(*kid, clipped, clip);
    }
};

} // namespace

const std::vector<PlacedGraphic>& placeInterface(Engine& engine, Vec2 screenSize) {
    RenderLists& lists = engine.renderLists();
    InterfacePlacement& cache = lists.interfacePlacement();
    // The valid flag starts false, so the zero counter of a fresh cache cannot pass for a match.
    if (cache.valid && cache.changes == lists.changes() && cache.screenSize == screenSize)
        return cache.graphics;

    std::vector<Canvas*>& canvases = cache.canvases;
    canvases.clear();
    // A canvas under another enabled one is left out here, since the outer canvas's walk already
    // reaches its graphics; listing it would place them twice.
    for (Canvas* c : lists.canvases())
        if (c->isRootCanvas()) canvases.push_back(c);
    // Stable by sorting order (ties keep tree order); there are only a few canvases.
    for (size_t i = 1; i < canvases.size(); ++i)
        for (size_t j = i; j > 0 && canvases[j]->sortingOrder() < canvases[j - 1]->sortingOrder(); --j)
            std::swap(canvases[j], canvases[j - 1]);
    const Camera* camera = lists.mainCamera();
    cache.graphics.clear();
    for (Canvas* c : canvases) {
        // Must come before the walk, which reads the transform and view it sets.
        c->refresh(screenSize, camera);
        if (!c->view()) continue;
        Walker w{c, *c->view(), cache.graphics};
        w.walk(c->gameObject(), false, {});
    }
    // Taken after the walk: canvas refreshes and layouts above may have moved things, and
    // the placement already shows them.
    cache.changes = lists.changes();
    cache.screenSize = screenSize;
    cache.valid = true;
    return cache.graphics;
}

} // namespace engine
