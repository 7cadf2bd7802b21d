/*
 * Implements the non-template half of the rasteriser: whole-canvas operations, the polygon and
 * polyline distance functions, corner cutting and noise. The shape builders compute bounds from
 * the points, then move the points into a functor that the drawing templates evaluate per tile and
 * per pixel, so long point lists cost time. Noise is layered: valueNoise() blends hashed lattice
 * values, fbm() sums several scales of it, and NoiseGrid stores fbm() samples to interpolate
 * later.
 */
#include "content/art/raster.h"

namespace content::art {

// Colour is premultiplied, so all four channels scale together; scaling alpha alone would brighten
// the colour when toRGBA8() divides by it.
void Canvas::fade(float k) {
    for (float& v : px_)
        v *= k;
}

// Stops at half the width, since going further would swap pixels back. With an odd width the
// middle column stays put.
void Canvas::flipX() {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_ / 2; ++x)
            for (size_t c = 0; c < 4; ++c)
                std::swap(px_[(size_t(y) * size_t(w_) + size_t(x)) * 4 + c],
                          px_[(size_t(y) * size_t(w_) + size_t(w_ - 1 - x)) * 4 + c]);
}

std::vector<std::uint8_t> Canvas::toRGBA8() const {
    std::vector<std::uint8_t> out(px_.size());
    for (size_t i = 0; i < px_.size(); i += 4) {
        float a = std::clamp(px_[i + 3], 0.f, 1.f);
        // Alpha that would round to 0 becomes clear black, which also avoids dividing by zero.
        if (a <= 0.5f / 255.f) {
            out[i] = out[i + 1] = out[i + 2] = out[i + 3] = 0;
            continue;
        }
        // Undoes the premultiplication and rounds to nearest: 0.25 at alpha 0.5 gives 0.5, stored
        // as 128.
        for (size_t c = 0; c < 3; ++c)
            out[i + c] = std::uint8_t(std::clamp(px_[i + c] / a, 0.f, 1.f) * 255.f + 0.5f);
        out[i + 3] = std::uint8_t(a * 255.f + 0.5f);
    }
    return out;
}

// Keeps the smallest squared distance to an edge and takes one root at the end. The sign comes
// from the parity of edge crossings, so winding does not matter. Needs at least one point.
float PolygonSdf::operator()(float x, float y) const {
    size_t n = v.size();
    float dx0 = x - v[0].x, dy0 = y - v[0].y;
    float d = dx0 * dx0 + dy0 * dy0;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        float wx = x - v[i].x, wy = y - v[i].y;
        float l2 = ex * ex + ey * ey;
        // Repeated points give a zero-length edge, which is treated as a single point.
        float t = l2 > 0 ? std::clamp((wx * ex + wy * ey) / l2, 0.f, 1.f) : 0.f;
        float bx = wx - ex * t, by = wy - ey * t;
        d = std::min(d, bx * bx + by * by);
        // One end is tested with >= and the other with <, so a vertex level with y is not counted
        // twice.
        bool c1 = y >= v[i].y, c2 = y<v[j].y, c3 = ex * wy> ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
    }
    return (inside ? -1.f : 1.f) * std::sqrt(d);
}

Shape<PolygonSdf> polygon(std::vector<Vec2> pts) {
    // Inverted limits, so the first point replaces them.
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 p : pts)
        b = Bounds::unite(b, Bounds{p.x, p.y, p.x, p.y});
    return Shape<PolygonSdf>{PolygonSdf{std::move(pts)}, b};
}

// With fewer than two points this returns 1e9 everywhere and nothing is drawn. r must hold one
// radius per point.
float PolylineSdf::operator()(float x, float y) const {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < v.size(); ++i) {
        Vec2 a = v[i], b = v[i + 1];
        float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
        float l2 = bx * bx + by * by;
        float t = l2 > 0 ? std::clamp((px * bx + py * by) / l2, 0.f, 1.f) : 0.f;
        best = std::min(best, len(px - bx * t, py - by * t) - (r[i] + (r[i + 1] - r[i]) * t));
    }
    return best;
}

Shape<PolylineSdf> polyline(std::vector<Vec2> pts, float r0, float r1) {
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    std::vector<float> r(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        b = Bounds::unite(b, Bounds{pts[i].x, pts[i].y, pts[i].x, pts[i].y});
        // The taper goes by point index, not by length: radii 4 to 2 over three points put 3 at
        // the middle one, wherever it lies.
        float t = pts.size() > 1 ? float(i) / float(pts.size() - 1) : 0.f;
        r[i] = r0 + (r1 - r0) * t;
    }
    b = b.expand(std::max(r0, r1));
    return Shape<PolylineSdf>{PolylineSdf{std::move(pts), std::move(r)}, b};
}

std::vector<Vec2> chaikin(std::vector<Vec2> pts, int passes, bool closed) {
    for (int k = 0; k < passes; ++k) {
        std::vector<Vec2> out;
        size_t n = pts.size();
        if (n < 3) break;
        out.reserve(n * 2);
        // An open line has one edge fewer but keeps both end points, so either way n points become
        // 2n.
        size_t last = closed ? n : n - 1;
        if (!closed) out.push_back(pts.front());
        for (size_t i = 0; i < last; ++i) {
            Vec2 a = pts[i], b = pts[(i + 1) % n];
            // An edge from (0, 0) to (8, 0) yields (2, 0) and (6, 0).
            out.push_back(a * 0.75f + b * 0.25f);
            out.push_back(a * 0.25f + b * 0.75f);
        }
        if (!closed) out.push_back(pts.back());
        pts = std::move(out);
    }
    return pts;
}

namespace {
// Its slope is zero at 0 and 1, so neighbouring noise cells join without creases.
float smooth(float t) {
    return t * t * (3.f - 2.f * t);
}
} // namespace

float valueNoise(float x, float y, std::uint32_t seed) {
    // floor() rather than a plain cast, so cells stay continuous across negative coordinates.
    float fx = std::floor(x), fy = std::floor(y);
    int ix = int(fx), iy = int(fy);
    float tx = smooth(x - fx), ty = smooth(y - fy);
    float a = hash01(ix, iy, seed), b = hash01(ix + 1, iy, seed);
    float c = hash01(ix, iy + 1, seed), d = hash01(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float fbm(float x, float y, std::uint32_t seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += valueNoise(x, y, seed + std::uint32_t(i) * 101U) * amp;
        norm += amp;
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    // Dividing by the summed weights (0.875 for three octaves) keeps the result in 0..1; octaves
    // must be at least 1.
    return sum / norm;
}

NoiseGrid::NoiseGrid(int width, int height, int step, float freqX, float freqY, std::uint32_t seed,
                     int octaves)
    : cols_(width / step + 2), rows_(height / step + 2), step_(step), v_(size_t(cols_) * size_t(rows_)) {
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
            v_[size_t(r) * size_t(cols_) + size_t(c)] =
                fbm(float(c * step) * freqX, float(r * step) * freqY, seed, octaves);
}

float NoiseGrid::operator()(float x, float y) const {
    // The clamp keeps c at most cols_ - 2, so the reads of the next column stay in range; points
    // outside take the edge values.
    float gx = std::clamp(x / float(step_), 0.f, float(cols_ - 1) - 0.001f);
    float gy = std::clamp(y / float(step_), 0.f, float(rows_ - 1) - 0.001f);
    int c = int(gx), r = int(gy);
    float tx = gx - float(c), ty = gy - float(r);
    const float* row0 = &v_[size_t(r) * size_t(cols_) + size_t(c)];
    const float* row1 = row0 + cols_;
    float a = row0[0] + (row0[1] - row0[0]) * tx;
    float b = row1[0] + (row1[1] - row1[0]) * tx;
    return a + (b - a) * ty;
}

} // namespace content::art
