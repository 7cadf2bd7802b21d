/*
 * Checks the label's settings and emits its draw items: with an outline, eight shifted copies go
 * out first and the letters come last.
 */
#include "engine/ui/text.h"

#include "engine/core/dump.h"
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Not-a-number and infinity also leave the old size in place, so fontSize_ stays positive and emit
// can divide by it.
void Text::setFontSize(float size) {
    if (size > 0 && std::isfinite(size)) fontSize_ = size;
}

// An unusable width turns the outline off instead of keeping the old width.
void Text::setOutline(Color color, float width) {
    outlineColor_ = color;
    outlineWidth_ = width > 0 && std::isfinite(width) ? width : 0;
}

float Text::screenFontSize(const GraphicPlacement& at) const {
    return fontSize_ * std::fabs(transform().lossyScale().y) * at.view.pixelsPerUnit;
}

void Text::emit(const GraphicPlacement& at, Color tint, DrawList& out) const {
    if (text_.empty()) return;
    DrawItem item = baseItem(at, tint, DrawItem::Label);
    item.text = text_;
    item.fontSize = screenFontSize(at);
    item.align = align_;
    item.bold = bold_;
    // With an outline width of 3 and a font size of 40 drawn at 30, the shift is 2.25, rounded to
    // 2 pixels.
    if (outlineWidth_ > 0 && item.fontSize > 0) {
        // Copies of the letters in the outline colour, shifted all round by the width in whole
        // screen pixels (at least one), under the letters themselves.
        const float d = std::max(1.f, std::round(outlineWidth_ * item.fontSize / fontSize_));
        DrawItem ring = item;
        // Only the alpha of the letters is taken over, so the outline fades with them but keeps
        // its own hue under a tint.
        ring.color = multiply(outlineColor_, {1, 1, 1, item.color.a});
        const Vec2 pivot = item.pivot;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0) continue;
                ring.dest.x = item.dest.x + float(dx) * d;
                ring.dest.y = item.dest.y + float(dy) * d;
                ring.pivot = pivot + Vec2{float(dx) * d, float(dy) * d};
                out.items.push_back(ring);
            }
    }
    out.items.push_back(std::move(item));
}

void Text::dump(DumpWriter& w) const {
    Graphic::dump(w);
    w.set("text", text_);
    w.set("fontSize", fontSize_);
    w.set("bold", bold_);
    if (outlineWidth_ > 0) w.set("outline", outlineWidth_);
}

} // namespace engine
