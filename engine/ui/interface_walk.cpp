#include "engine/ui/interface_walk.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"

namespace engine {

namespace {

struct Walker {
    Canvas* canvas;
    WorldToScreen view;
    std::vector<PlacedGraphic>& out;

    void walk(GameObject& o, bool clipped, Rect clip) {
        if (!o.isAlive() || !o.activeInHierarchy()) return;
        if (auto* h = o.getComponent<HorizontalLayout>(); h && h->isActiveAndEnabled()) h->layout();
        const RectTransform& rt = o.transform();
        bool hasMask = false;
        for (auto& c : o.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g && g->isActiveAndEnabled()) {
                PlacedGraphic p{g, canvas, {screenQuadOf(rt, rt.rect(), view), view, clipped, clip}};
                out.push_back(p);
            }
            if (auto* m = dynamic_cast<Mask*>(c.get()); m && m->isActiveAndEnabled()) hasMask = true;
        }
        if (hasMask) {
            Rect own = screenQuadOf(rt, rt.rect(), view).dest;
            clip = clipped ? Rect::intersect(clip, own) : own;
            clipped = true;
            // Nothing below an empty clip can be seen or hit.
            if (clip.width <= 0 || clip.height <= 0) return;
        }
        const auto& kids = rt.children();
        for (size_t i = 0; i < kids.size(); ++i)
            walk(*kids[i], clipped, clip);
    }
};

} // namespace

std::vector<PlacedGraphic> placeInterface(Engine& engine, Vec2 screenSize) {
    std::vector<PlacedGraphic> out;
    std::vector<Canvas*> canvases;
    for (Canvas* c : engine.findComponents<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    const Camera* camera = Camera::main(engine);
    for (Canvas* c : canvases) {
        c->refresh(screenSize, camera);
        if (!c->view()) continue;
        Walker w{c, *c->view(), out};
        w.walk(c->gameObject(), false, {});
    }
    return out;
}

} // namespace engine
