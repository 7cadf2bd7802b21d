/*
 * Derives the world-to-screen mapping from the camera's position and half height, while the
 * engine's render lists track which camera is the main one.
 */
#include "engine/render/camera.h"

#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/render/render_lists.h"
#include "engine/screen/screen.h"

namespace engine {

void Camera::setOrthographicSize(float halfHeight) {
    // Negating the whole test also rejects NaN, for which every comparison is false.
    if (!(halfHeight > 0 && std::isfinite(halfHeight)) || halfHeight == orthographicSize_) return;
    orthographicSize_ = halfHeight;
    if (created()) engine().renderLists().noteChange(); // world-space canvases see through it
}

WorldToScreen Camera::view(Vec2 screenSize) const {
    Vec3 p = transform().position();
    // Pixels per world unit: a height of 1920 and half height 5 give 1920 / 10 = 192.
    return {p.xy(), screenSize.y / (2 * orthographicSize_), screenSize};
}

Camera* Camera::main(const Engine& engine) {
    return engine.renderLists().mainCamera();
}

void Camera::refreshMembership() {
    engine().renderLists().refresh(*this);
}

void Camera::dump(DumpWriter& w) const {
    w.set("orthographicSize", orthographicSize_);
}

Vec2 currentScreenSize(const Engine& engine) {
    if (const Screen* s = engine.module<Screen>()) return {float(s->width()), float(s->height())};
    return {1080, 1920};
}

} // namespace engine
