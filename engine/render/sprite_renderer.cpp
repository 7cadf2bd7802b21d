/*
 * Turns a sprite and its transform into one draw item. The sprite's local rectangle is the common
 * base for worldSize() and draw(), so both agree on the size, and the mapping to the screen is
 * left to screenQuadOf().
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/screen_quad.h"

namespace engine {

namespace {
// Places the pivot at the origin: 200 by 100 pixels at 100 per unit with pivot (0.5, 0) gives {-1,
// 0, 2, 1}. A density of zero or less counts as 100, which avoids dividing by zero.
Rect localRectOf(const SpriteData& d) {
    float ppu = d.pixelsPerUnit > 0 ? d.pixelsPerUnit : 100.f;
    float w = float(d.width) / ppu, h = float(d.height) / ppu;
    return {-d.pivot.x * w, -d.pivot.y * h, w, h};
}
} // namespace

Vec2 SpriteRenderer::worldSize() const {
    const SpriteData* d = engine().sprites().get(sprite_);
    if (!d) return {};
    Vec3 s = transform().lossyScale();
    Rect r = localRectOf(*d);
    // Mirroring keeps the size positive, and rotation is not counted.
    return {std::fabs(r.width * s.x), std::fabs(r.height * s.y)};
}

void SpriteRenderer::draw(const WorldToScreen& view, DrawList& out) const {
    const SpriteData* d = engine().sprites().get(sprite_);
    if (!d || color_.a <= 0) return;
    bool mx = false, my = false;
    ScreenQuad q = screenQuadOf(transform(), localRectOf(*d), view, &mx, &my);
    DrawItem item;
    item.kind = DrawItem::SpriteQuad;
    item.sprite = sprite_;
    item.dest = q.dest;
    item.rotation = q.rotation;
    item.pivot = q.pivot;
    item.color = color_;
    // A negative scale mirrors the picture just as a flip does; both together cancel.
    item.flipX = flipX_ != mx;
    item.flipY = flipY_ != my;
    out.items.push_back(std::move(item));
}

void SpriteRenderer::dump(DumpWriter& w) const {
    w.set("sprite", engine().sprites().nameOf(sprite_));
    w.set("alpha", color_.a);
    w.set("flipX", flipX_);
    w.set("flipY", flipY_);
    w.set("sortingLayer", sortingLayer);
    w.set("sortingOrder", sortingOrder);
}

} // namespace engine
