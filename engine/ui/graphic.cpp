/*
 * Holds what concrete graphics share: creation asks for the RectTransform they fill, and baseItem
 * turns a placement into a draw item that an emit override then refines.
 */
#include "engine/ui/graphic.h"

#include <cstdio>

#include "engine/core/dump.h"
#include "engine/core/game_object.h"

namespace engine {

void Graphic::onCreated() {
    gameObject().rectTransform();
}

DrawItem Graphic::baseItem(const GraphicPlacement& at, Color tint, DrawItem::Kind kind) const {
    DrawItem item;
    item.kind = kind;
    item.dest = at.quad.dest;
    item.rotation = at.quad.rotation;
    item.pivot = at.quad.pivot;
    item.color = multiply(color_, tint);
    item.clipped = at.clipped;
    item.clip = at.clip;
    return item;
}

void Graphic::dump(DumpWriter& w) const {
    // Clamping keeps each channel to two hex digits: 0.5 becomes 127.5, rounds to 128 and prints
    // as 80.
    auto byte = [](float v) { return int(std::lround(mathf::clamp01(v) * 255.f)); };
    char hex[16];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x%02x", byte(color_.r), byte(color_.g), byte(color_.b),
                  byte(color_.a));
    w.set("color", hex);
    w.set("alpha", color_.a);
    w.set("raycastTarget", raycastTarget_);
}

} // namespace engine
