/*
 * Maps screen points to graphics and listeners, and objects back to screen points. Canvas queries
 * go through placeInterface, so they use the same rectangles and clips as drawing. Its list is in
 * paint order, which is why the searches run backwards to meet the topmost graphic first.
 * listenerUnder passes that one graphic to listenerFor, which climbs the parents.
 */
#include "engine/ui/hit_test.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface_walk.h"
#include "engine/ui/pointer_listener.h"

namespace engine {

std::vector<Graphic*> graphicsUnder(Engine& engine, Vec2 screen) {
    std::vector<Graphic*> out;
    const auto& placed = placeInterface(engine, currentScreenSize(engine));
    for (auto it = placed.rbegin(); it != placed.rend(); ++it)
        if (it->graphic->raycastTarget() && it->at.hit(screen)) out.push_back(it->graphic);
    return out;
}

Graphic* topGraphicUnder(Engine& engine, Vec2 screen) {
    const auto& placed = placeInterface(engine, currentScreenSize(engine));
    for (auto it = placed.rbegin(); it != placed.rend(); ++it)
        if (it->graphic->raycastTarget() && it->at.hit(screen)) return it->graphic;
    return nullptr;
}

PointerListener* listenerFor(Graphic& hit) {
    for (Transform* t = &hit.transform(); t; t = t->parent())
        if (t->gameObject().kinds() & PointerListener::kind())
            for (auto& c : t->gameObject().components())
                if ((c->kinds() & PointerListener::kind()) && c->isActiveAndEnabled())
                    return static_cast<PointerListener*>(c.get());
    return nullptr;
}

PointerListener* listenerUnder(Engine& engine, Vec2 screen) {
    Graphic* g = topGraphicUnder(engine, screen);
    return g ? listenerFor(*g) : nullptr;
}

std::optional<Vec2> screenPointOf(Engine& engine, const GameObject& object) {
    if (!object.isAlive() || !object.activeInHierarchy()) return std::nullopt;
    Vec2 screen = currentScreenSize(engine);
    // The outermost enabled canvas above the object is the one that draws it.
    Canvas* canvas = nullptr;
    bool underAnyCanvas = false;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().getComponent<Canvas>()) {
            underAnyCanvas = true;
            if (c->enabled()) canvas = c;
        }
    // With only disabled canvases above, nothing draws the object, so it must not fall through to
    // the camera path for world objects.
    if (underAnyCanvas && !canvas) return std::nullopt;
    if (!canvas) {
        const Camera* camera = Camera::main(engine);
        if (!camera) return std::nullopt;
        return camera->worldToScreen(object.transform().position(), screen);
    }
    placeInterface(engine, screen); // canvases and layouts up to date
    if (!canvas->view()) return std::nullopt;
    const Transform& t = object.transform();
    ScreenQuad q = screenQuadOf(t, t.rect(), *canvas->view());
    // The quad's rectangle is stored unrotated and turns about its pivot, so the centre's offset
    // has to be turned as well: an offset of (10, 0) at 90 degrees becomes (0, 10).
    Vec2 d = q.dest.center() - q.pivot;
    float rad = q.rotation * mathf::kDegToRad;
    float c = std::cos(rad), s = std::sin(rad);
    return q.pivot + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
}

} // namespace engine
