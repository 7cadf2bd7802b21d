/*
 * Setters store a value and count a change, so the next interface placement runs refresh again.
 * For a screen-space canvas, refresh poses its own RectTransform so that children's world
 * coordinates equal screen pixels; for a world-space one it leaves the scale alone and takes the
 * view from the camera. The scale factor, view and reference rectangle are results of the last
 * refresh, not of the latest setter.
 */
#include "engine/ui/canvas.h"

#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_lists.h"

namespace engine {

void Canvas::settingChanged() {
    // The engine is reached only after creation, so a canvas can be configured before it is
    // attached.
    if (created()) engine().renderLists().noteChange();
}

void Canvas::setMode(CanvasMode m) {
    mode_ = m;
    settingChanged();
}

void Canvas::setSortingOrder(int order) {
    sortingOrder_ = order;
    settingChanged();
}

void Canvas::setScaling(CanvasScaling s) {
    scaling_ = s;
    settingChanged();
}

void Canvas::setReferenceSize(Vec2 size) {
    if (size.x > 0 && size.y > 0) reference_ = size;
    settingChanged();
}

void Canvas::follow(GameObject* target, Vec3 offset) {
    // A null target stores an empty handle, which ends the following.
    follow_ = target ? target->handle() : Handle<GameObject>{};
    followOffset_ = offset;
    settingChanged();
}

void Canvas::refreshMembership() {
    engine().renderLists().refresh(*this);
}

float Canvas::scaleFor(Vec2 reference, Vec2 screen, CanvasScaling scaling) {
    if (reference.x <= 0 || reference.y <= 0) return 1;
    float sx = screen.x / reference.x, sy = screen.y / reference.y;
    switch (scaling) {
    case CanvasScaling::MatchWidth:
        return sx;
    case CanvasScaling::MatchHeight:
        return sy;
    case CanvasScaling::Fit:
        break;
    }
    // A 1440×1920 screen with a 1080×1920 reference gives min(1.33, 1) = 1, so the canvas becomes
    // 1440×1920.
    return std::min(sx, sy);
}

void Canvas::onCreated() {
    gameObject().rectTransform();
}

void Canvas::onEnabled() {
    // Lets game code that builds a screen read laid-out rectangles before the first frame.
    refresh(currentScreenSize(engine()), Camera::main(engine()));
}

void Canvas::refresh(Vec2 screen, const Camera* camera) {
    RectTransform& rt = gameObject().rectTransform();
    screen_ = screen;
    if (mode_ == CanvasMode::WorldSpace) {
        if (GameObject* t = follow_.get()) rt.setPosition(t->transform().position() + followOffset_);
        // Cleared first, so without a camera the view stays empty and placeInterface skips this
        // canvas.
        view_.reset();
        if (camera) view_ = camera->view(screen);
        return;
    }
    float s = scaleFor(reference_, screen, scaling_);
    if (!(s > 0) || !std::isfinite(s)) s = 1; // an empty screen: keep the layout computable
    scaleFactor_ = s;
    rt.setPivot({0.5f, 0.5f});
    rt.setSizeDelta(screen / s);
    rt.setLocalRotation(Quat::identity());
    Vec3 parentScale = rt.parent() ? rt.parent()->lossyScale() : Vec3::one();
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    // Divides the parent's scale out so the world scale comes to s: s = 2 under a parent scale of
    // 4 gives 0.5. A zero parent scale leaves s undivided.
    rt.setLocalScale({div(s, parentScale.x), div(s, parentScale.y), 1});
    rt.setPosition(Vec3{screen.x / 2, screen.y / 2, 0});
    view_ = WorldToScreen::identity(screen);
}

Rect Canvas::referenceRectOnScreen() const {
    // At scale 1, a 1080×1920 reference on a 1080×2400 screen starts at y = 240.
    Vec2 size = reference_ * scaleFactor_;
    return {(screen_.x - size.x) / 2, (screen_.y - size.y) / 2, size.x, size.y};
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (Canvas* c = p->gameObject().getComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

void Canvas::dump(DumpWriter& w) const {
    w.set("mode", mode_ == CanvasMode::ScreenSpace ? "screen" : "world");
    w.set("sortingOrder", sortingOrder_);
    w.set("scaleFactor", scaleFactor_);
}

} // namespace engine
