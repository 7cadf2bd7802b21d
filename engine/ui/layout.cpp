/*
 * Lines up an object's participating children in a row without resizing them. layout() first
 * collects them and sums their widths, then hands out positions from left to right. The interface
 * walk calls it on each new placement, and noteLayoutChange counts a change so that one is made.
 */
#include "engine/ui/layout.h"

#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/render_lists.h"

namespace engine {

void noteLayoutChange(const Component& c) {
    if (c.created()) c.engine().renderLists().noteChange();
}

void HorizontalLayout::onCreated() {
    gameObject().rectTransform();
}

void HorizontalLayout::layout() {
    RectTransform& self = gameObject().rectTransform();
    std::vector<RectTransform*> items;
    for (auto& child : self.children()) {
        if (!child->isAlive() || !child->activeSelf()) continue;
        auto* el = child->getComponent<LayoutElement>();
        if (el && el->enabled() && el->ignoreLayout()) continue;
        items.push_back(&child->rectTransform());
    }
    if (items.empty()) return;

    // There is one gap fewer than items; the early return keeps the unsigned subtraction from
    // wrapping.
    float total = spacing_ * float(items.size() - 1);
    for (auto* rt : items)
        total += rt->sizeDelta().x;
    Rect r = self.rect();
    float areaW = r.width - padding_.left - padding_.right;
    float areaH = r.height - padding_.top - padding_.bottom;
    // The alignment is read as a cell of a three-by-three grid: 5 gives column 2 (factor 1, right)
    // and row 1 (factor 0.5, middle).
    int a = int(alignment_);
    float hFactor = float(a % 3) * 0.5f; // left, centre, right
    float vFactor = float(a / 3) * 0.5f; // upper, middle, lower

    // Distances from the parent's left and top edges.
    float x = padding_.left + (areaW - total) * hFactor;
    for (auto* rt : items) {
        Vec2 size = rt->sizeDelta();
        float y = padding_.top + (areaH - size.y) * vFactor;
        rt->setAnchors({0, 1}, {0, 1});
        Vec2 pv = rt->pivot();
        // Converts a top-left corner to the pivot's position, with y pointing up: a 100×40 child
        // at x = 10, y = 5 with a centred pivot goes to (60, -25).
        rt->setAnchoredPosition({x + pv.x * size.x, -(y + (1 - pv.y) * size.y)});
        x += size.x + spacing_;
    }
}

void HorizontalLayout::dump(DumpWriter& w) const {
    w.set("spacing", spacing_);
}

void LayoutElement::dump(DumpWriter& w) const {
    w.set("ignoreLayout", ignore_);
}

} // namespace engine
