/*
 * Keeps a number inside a range and mirrors it in the anchors of the fill and handle objects.
 * Changes of range, rounding or pointer position end in setValue, which constrains the value and
 * lays out the parts before raising valueChanged, so listeners see the parts already moved.
 * Pointer input runs the layout backwards: dragTo turns a screen point into a fraction of the bar.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/dump.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

void Slider::onCreated() {
    gameObject().rectTransform();
    layoutParts();
}

float Slider::constrain(float v) const {
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (whole_) {
        float r = std::round(v);
        // Stay inside the range when a bound is not a whole number.
        if (r > hi) r = std::floor(hi);
        // With a range of 0.5 to 2.6, a value of 2.6 rounds to 3 and is floored to 2. A range of
        // 0.2 to 0.8 holds no whole number: 0.6 becomes 1, then 0, then 1, fails the check below
        // and stays 0.6.
        if (r < lo) r = std::ceil(lo);
        if (r >= lo && r <= hi) v = r;
    }
    return v;
}

void Slider::setMinValue(float v) {
    if (std::isnan(v)) return;
    min_ = v;
    setValue(value_);
    layoutParts();
}

void Slider::setMaxValue(float v) {
    if (std::isnan(v)) return;
    max_ = v;
    setValue(value_);
    layoutParts();
}

// Both bounds change before the value is constrained. Going from 0..1 to 5..10 at value 0 raises
// valueChanged once, with 5; setMinValue(5) then setMaxValue(10) would raise it with 1 first.
void Slider::setRange(float lo, float hi) {
    if (std::isnan(lo) || std::isnan(hi)) return;
    min_ = lo;
    max_ = hi;
    setValue(value_);
    layoutParts();
}

void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    setValue(value_);
}

void Slider::setValue(float v) {
    if (std::isnan(v)) return;
    float old = value_;
    setValueWithoutNotify(v);
    // Compared after constraining, so setting 7 on a 0..1 slider already at 1 raises nothing.
    if (value_ != old) valueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
    if (std::isnan(v)) return;
    value_ = constrain(v);
    layoutParts();
}

float Slider::normalizedValue() const {
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    return hi > lo ? (value_ - lo) / (hi - lo) : 0.f;
}

void Slider::setNormalizedValue(float t) {
    if (std::isnan(t)) return;
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    setValue(mathf::lerp(lo, hi, mathf::clamp01(t)));
}

void Slider::setFillRect(GameObject* fill) {
    fill_ = fill ? fill->handle() : Handle<GameObject>{};
    layoutParts();
}

void Slider::setHandleRect(GameObject* handle) {
    handle_ = handle ? handle->handle() : Handle<GameObject>{};
    layoutParts();
}

// Anchors are fractions of the parent: at 25 in 0..100 the fill spans 0 to 0.25 across and the
// handle sits at 0.25. The handle's sizeDelta is left alone, so it keeps its own width.
void Slider::layoutParts() {
    float t = normalizedValue();
    if (GameObject* f = fill_.get()) {
        RectTransform& rt = f->rectTransform();
        rt.setAnchors({0, 0}, {t, 1});
        rt.setSizeDelta({0, 0});
        rt.setAnchoredPosition({0, 0});
    }
    if (GameObject* h = handle_.get()) {
        RectTransform& rt = h->rectTransform();
        rt.setAnchors({t, 0}, {t, 1});
        rt.setAnchoredPosition({0, 0});
    }
}

void Slider::dragTo(Vec2 screen) {
    Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    if (!canvas || !canvas->view()) return;
    // The bar is the fill's parent rectangle when there is a fill, else the slider's own.
    const Transform* bar = &transform();
    if (GameObject* f = fill_.get(); f && f->transform().parent()) bar = f->transform().parent();
    Vec3 local = bar->inverseTransformPoint(canvas->view()->toWorld(screen));
    Rect r = bar->rect();
    if (r.width <= 0) return;
    // Measured from the rectangle's left edge: with x -50 and width 200, local 0 gives 0.25.
    // Points beyond the ends are clamped by setNormalizedValue.
    setNormalizedValue((local.x - r.x) / r.width);
}

void Slider::onPointerDown(const PointerEvent& e) {
    Selectable::onPointerDown(e);
    if (reacts()) dragTo(e.position);
}

void Slider::onDrag(const PointerEvent& e) {
    if (reacts()) dragTo(e.position);
}

void Slider::dump(DumpWriter& w) const {
    Selectable::dump(w);
    w.set("value", value_);
    w.set("minValue", min_);
    w.set("maxValue", max_);
    w.set("wholeNumbers", whole_);
}

} // namespace engine
