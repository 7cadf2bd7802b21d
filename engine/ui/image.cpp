/*
 * Emits at most one draw item per image, shaped from the shared base item. Fill and aspect change
 * only what is painted: hit-testing uses the whole placement, so an empty bar or the margins
 * around a fitted sprite still catch the pointer.
 */
#include "engine/ui/image.h"

#include "engine/core/dump.h"
#include "engine/core/engine.h"

namespace engine {

void Image::setFillAmount(float f) {
    // NaN has no place in the range, so the previous fill stays.
    if (std::isnan(f)) return;
    fill_ = mathf::clamp01(f);
}

void Image::emit(const GraphicPlacement& at, Color tint, DrawList& out) const {
    if (fill_ <= 0) return;
    DrawItem item = baseItem(at, tint, sprite_.valid() ? DrawItem::SpriteQuad : DrawItem::SolidRect);
    item.sprite = sprite_;
    item.sliced = type_ == ImageType::Sliced && sprite_.valid();
    item.fill = fill_;
    const SpriteData* data = engine().sprites().get(sprite_);
    Vec2 px = data ? data->size() : Vec2{};
    if (preserveAspect_ && type_ == ImageType::Simple && px.x > 0 && px.y > 0 && item.dest.width > 0 &&
        item.dest.height > 0) {
        // Largest rectangle of the sprite's aspect that fits, centred in the placement.
        float k = std::min(item.dest.width / px.x, item.dest.height / px.y);
        // A 100×50 sprite in a 300×300 placement gives k = min(3, 6) = 3, so 300×150 with 75 left
        // above and below.
        Vec2 size = px * k;
        Vec2 c = item.dest.center();
        item.dest = {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
    }
    out.items.push_back(std::move(item));
}

void Image::dump(DumpWriter& w) const {
    Graphic::dump(w);
    w.set("sprite", engine().sprites().nameOf(sprite_));
    w.set("fillAmount", fill_);
}

} // namespace engine
