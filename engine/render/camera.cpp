#include "engine/render/camera.h"

#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/screen/screen.h"

namespace engine {

void Camera::setOrthographicSize(float halfHeight) {
    if (halfHeight > 0 && std::isfinite(halfHeight)) orthographicSize_ = halfHeight;
}

WorldToScreen Camera::view(Vec2 screenSize) const {
    Vec3 p = transform().position();
    return {p.xy(), screenSize.y / (2 * orthographicSize_), screenSize};
}

Camera* Camera::main(const Engine& engine) {
    for (Camera* c : engine.findComponents<Camera>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

void Camera::dump(DumpWriter& w) const {
    w.set("orthographicSize", orthographicSize_);
}

Vec2 currentScreenSize(const Engine& engine) {
    if (const Screen* s = engine.module<Screen>()) return {float(s->width()), float(s->height())};
    return {1080, 1920};
}

} // namespace engine
