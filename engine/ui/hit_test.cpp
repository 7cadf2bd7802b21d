#include "engine/ui/hit_test.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/interface_walk.h"
#include "engine/ui/pointer_listener.h"

namespace engine {

std::vector<Graphic*> graphicsUnder(Engine& engine, Vec2 screen) {
    std::vector<Graphic*> out;
    auto placed = placeInterface(engine, currentScreenSize(engine));
    for (auto it = placed.rbegin(); it != placed.rend(); ++it)
        if (it->graphic->raycastTarget() && it->at.hit(screen)) out.push_back(it->graphic);
    return out;
}

Graphic* topGraphicUnder(Engine& engine, Vec2 screen) {
    auto placed = placeInterface(engine, currentScreenSize(engine));
    for (auto it = placed.rbegin(); it != placed.rend(); ++it)
        if (it->graphic->raycastTarget() && it->at.hit(screen)) return it->graphic;
    return nullptr;
}

PointerListener* listenerFor(Graphic& hit) {
    for (Transform* t = &hit.transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* l = dynamic_cast<PointerListener*>(c.get()); l && l->isActiveAndEnabled()) return l;
    return nullptr;
}

PointerListener* listenerUnder(Engine& engine, Vec2 screen) {
    Graphic* g = topGraphicUnder(engine, screen);
    return g ? listenerFor(*g) : nullptr;
}

} // namespace engine
