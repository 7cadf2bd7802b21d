// What changed between two successive draw lists, for back ends that keep their last picture
// and paint only over what differs. The items two lists share in the same order (a longest
// common subsequence, found within an edit limit) paint the same pixels in both pictures, so a
// pixel outside the bounds of every item that is only in one of them is unchanged.
// ChangedArea gathers those bounds on a coarse grid of whole pixels and hands them back as a
// few rectangles to repaint.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

struct DrawListChanges {
    std::vector<size_t> removed; // indices in the earlier list, ascending
    std::vector<size_t> added;   // indices in the later list, ascending
    // False when the lists differ by more than the edit limit (or in their clear colour):
    // everything is to be painted again.
    bool found = true;
};

// Items are compared whole (operator==). Takes time proportional to the lists' length times
// the number of edits, so the limit bounds it.
DrawListChanges diffDrawLists(const DrawList& before, const DrawList& after, size_t maxEdits = 512);

// A rectangle of whole pixels, x and y of its top-left corner (rows from the top).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(width) * height; }
    static PixelRect intersect(const PixelRect& a, const PixelRect& b);
    bool operator==(const PixelRect&) const = default;
};

// The smallest rectangle of whole pixels holding `r` (screen pixels, origin bottom left, y up,
// as draw items are) on a screen `screenHeight` pixels high, grown by `margin` on every side.
PixelRect pixelBounds(const Rect& r, int screenHeight, int margin = 0);

class ChangedArea {
public:
    ChangedArea(int width, int height, int tile = 16);
    int width() const { return width_; }
    int height() const { return height_; }
    void add(const PixelRect& r);
    void addAll() { add({0, 0, width_, height_}); }
    bool empty() const;
    // Rectangles covering every tile added, none overlapping another, at most `maxRects`
    // (neighbours are merged into their bounding box, the cheapest merge first), clipped to
    // the screen.
    std::vector<PixelRect> rects(size_t maxRects = 12) const;

private:
    int width_, height_, tile_, cols_, rows_;
    std::vector<std::uint8_t> marked_;
};

} // namespace engine
