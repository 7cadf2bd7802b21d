#include "engine/render/changed_area.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

DrawListChanges diffDrawLists(const DrawList& before, const DrawList& after, size_t maxEdits) {
    DrawListChanges out;
    if (before.clearColor != after.clearColor) {
        out.found = false;
        return out;
    }
    const auto& a = before.items;
    const auto& b = after.items;
    // The common head and tail need no search.
    size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    const long n = long(a.size() - head - tail), m = long(b.size() - head - tail);
    auto same = [&](long x, long y) { return a[head + size_t(x)] == b[head + size_t(y)]; };
    if (n == 0 || m == 0) {
        for (long x = 0; x < n; ++x)
            out.removed.push_back(head + size_t(x));
        for (long y = 0; y < m; ++y)
            out.added.push_back(head + size_t(y));
        out.found = size_t(n + m) <= maxEdits;
        return out;
    }
    // A shortest edit script (the greedy forward search of O(ND) difference algorithms); `trace`
    // keeps the furthest x reached on each diagonal k in [-d, d] at the start of step d.
    const long limit = long(std::min(maxEdits, size_t(n + m)));
    const long offset = limit + 1;
    std::vector<long> v(size_t(2 * limit + 3), 0);
    std::vector<std::vector<long>> trace;
    long found = -1;
    for (long d = 0; d <= limit && found < 0; ++d) {
        trace.emplace_back(v.begin() + (offset - d), v.begin() + (offset + d + 1));
        for (long k = -d; k <= d; k += 2) {
            long x = (k == -d || (k != d && v[size_t(offset + k - 1)] < v[size_t(offset + k + 1)]))
                         ? v[size_t(offset + k + 1)]
                         : v[size_t(offset + k - 1)] + 1;
            long y = x - k;
            while (x < n && y < m && same(x, y))
                ++x, ++y;
            v[size_t(offset + k)] = x;
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
    }
    if (found < 0) {
        out.found = false;
        return out;
    }
    // Walk back from the end: each step d came from diagonal k + 1 (an item added) or k - 1
    // (an item removed), after a run of shared items.
    long x = n, y = m;
    for (long d = found; d > 0; --d) {
        const std::vector<long>& prev = trace[size_t(d)]; // diagonals -d..d before step d
        auto at = [&](long k) { return prev[size_t(k + d)]; };
        const long k = x - y;
        const bool down = k == -d || (k != d && at(k - 1) < at(k + 1));
        const long pk = down ? k + 1 : k - 1;
        const long px = at(pk), py = px - pk;
        if (down)
            out.added.push_back(head + size_t(py));
        else
            out.removed.push_back(head + size_t(px));
        x = px, y = py;
    }
    std::reverse(out.added.begin(), out.added.end());
    std::reverse(out.removed.begin(), out.removed.end());
    return out;
}

PixelRect PixelRect::intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect pixelBounds(const Rect& r, int screenHeight, int margin) {
    if (!(r.width > 0) || !(r.height > 0) || !std::isfinite(r.x) || !std::isfinite(r.y) ||
        !std::isfinite(r.width) || !std::isfinite(r.height))
        return {};
    static constexpr float kFar = 1e7f; // beyond any screen; keeps the conversion to int defined
    auto clamp = [](float v) { return std::clamp(v, -kFar, kFar); };
    const int x0 = int(std::floor(clamp(r.x))) - margin, x1 = int(std::ceil(clamp(r.x + r.width))) + margin;
    const int top = int(std::floor(clamp(float(screenHeight) - (r.y + r.height)))) - margin;
    const int bottom = int(std::ceil(clamp(float(screenHeight) - r.y))) + margin;
    return {x0, top, x1 - x0, bottom - top};
}

ChangedArea::ChangedArea(int width, int height, int tile)
    : width_(std::max(0, width)), height_(std::max(0, height)), tile_(std::max(1, tile)),
      cols_((width_ + tile_ - 1) / tile_), rows_((height_ + tile_ - 1) / tile_),
      marked_(size_t(cols_) * size_t(rows_), 0) {}

void ChangedArea::add(const PixelRect& r) {
    const PixelRect c = PixelRect::intersect(r, {0, 0, width_, height_});
    if (c.empty()) return;
    const int c0 = c.x / tile_, c1 = (c.x + c.width - 1) / tile_;
    const int r0 = c.y / tile_, r1 = (c.y + c.height - 1) / tile_;
    for (int row = r0; row <= r1; ++row)
        std::fill(marked_.begin() + row * cols_ + c0, marked_.begin() + row * cols_ + c1 + 1, 1);
}

bool ChangedArea::empty() const {
    return std::find(marked_.begin(), marked_.end(), 1) == marked_.end();
}

std::vector<PixelRect> ChangedArea::rects(size_t maxRects) const {
    // Runs of marked tiles in each row, in tiles; a run continues the rectangle above it when
    // it spans the same columns.
    std::vector<PixelRect> out; // in tiles until the end
    std::vector<size_t> open;   // rectangles that reach the previous row
    for (int row = 0; row < rows_; ++row) {
        std::vector<size_t> next;
        for (int col = 0; col < cols_;) {
            if (!marked_[size_t(row * cols_ + col)]) {
                ++col;
                continue;
            }
            int end = col;
            while (end < cols_ && marked_[size_t(row * cols_ + end)])
                ++end;
            auto above = std::find_if(open.begin(), open.end(),
                                      [&](size_t i) { return out[i].x == col && out[i].width == end - col; });
            if (above != open.end()) {
                ++out[*above].height;
                next.push_back(*above);
            } else {
                out.push_back({col, row, end - col, 1});
                next.push_back(out.size() - 1);
            }
            col = end;
        }
        open = std::move(next);
    }
    // Too many: merge the pair whose bounding box adds the least area, until few enough. A
    // merged box may overlap others; those are folded into it as well.
    auto box = [](const PixelRect& a, const PixelRect& b) {
        const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
        return PixelRect{x0, y0, x1 - x0, y1 - y0};
    };
    auto foldOverlaps = [&](size_t i) {
        for (bool again = true; again;) {
            again = false;
            for (size_t j = 0; j < out.size(); ++j) {
                if (j == i || PixelRect::intersect(out[i], out[j]).empty()) continue;
                out[i] = box(out[i], out[j]);
                out.erase(out.begin() + long(j));
                if (j < i) --i;
                again = true;
                break;
            }
        }
    };
    while (out.size() > std::max<size_t>(1, maxRects)) {
        size_t bi = 0, bj = 1;
        long long best = std::numeric_limits<long long>::max();
        for (size_t i = 0; i < out.size(); ++i)
            for (size_t j = i + 1; j < out.size(); ++j) {
                const long long cost = box(out[i], out[j]).area() - out[i].area() - out[j].area();
                if (cost < best) best = cost, bi = i, bj = j;
            }
        out[bi] = box(out[bi], out[bj]);
        out.erase(out.begin() + long(bj));
        foldOverlaps(bi);
    }
    for (PixelRect& r : out)
        r = PixelRect::intersect({r.x * tile_, r.y * tile_, r.width * tile_, r.height * tile_},
                                 {0, 0, width_, height_});
    return out;
}

} // namespace engine
