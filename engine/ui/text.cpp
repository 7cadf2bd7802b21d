/*
 * Builds one Label draw item from the string and its style, converting the font size to screen
 * pixels; empty text adds no item.
 */
#include "engine/ui/text.h"

#include "engine/core/dump.h"
#include "engine/core/transform.h"

namespace engine {

void Text::setFontSize(float size) {
    if (size > 0 && std::isfinite(size)) fontSize_ = size;
}

float Text::screenFontSize(const GraphicPlacement& at) const {
    // The magnitude keeps a vertically flipped label's size positive: 40 at scale -0.5 and 3
    // pixels per unit gives 60.
    return fontSize_ * std::fabs(transform().lossyScale().y) * at.view.pixelsPerUnit;
}

void Text::emit(const GraphicPlacement& at, Color tint, DrawList& out) const {
    if (text_.empty()) return;
    DrawItem item = baseItem(at, tint, DrawItem::Label);
    item.text = text_;
    item.fontSize = screenFontSize(at);
    item.align = align_;
    item.bold = bold_;
    out.items.push_back(std::move(item));
}

void Text::dump(DumpWriter& w) const {
    Graphic::dump(w);
    w.set("text", text_);
    w.set("fontSize", fontSize_);
    w.set("bold", bold_);
}

} // namespace engine
