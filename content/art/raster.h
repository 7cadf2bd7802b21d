// A small CPU rasteriser for art made in code: shapes are signed distance functions in pixel
// space (x right, y down, pixel centres at +0.5), filled with anti-aliased coverage and a
// paint (solid colour or gradient). Everything is deterministic: no global state, no clocks.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace content::art {

using engine::Color;
using engine::Vec2;

inline constexpr float kPi = std::numbers::pi_v<float>;

struct Bounds {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Bounds expand(float r) const { return {x0 - r, y0 - r, x1 + r, y1 + r}; }
    static Bounds unite(Bounds a, Bounds b) {
        return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    }
};

// Premultiplied float RGBA while drawing; converted to straight-alpha RGBA8 at the end.
class Canvas {
public:
    Canvas(int width, int height) : w_(width), h_(height), px_(size_t(width) * size_t(height) * 4, 0.f) {}
    int width() const { return w_; }
    int height() const { return h_; }
    // Source-over with the colour's alpha times coverage.
    void blend(int x, int y, Color c, float coverage) {
        float a = c.a * coverage;
        if (a <= 0.f) return;
        float* p = &px_[(size_t(y) * size_t(w_) + size_t(x)) * 4];
        float k = 1.f - a;
        p[0] = c.r * a + p[0] * k;
        p[1] = c.g * a + p[1] * k;
        p[2] = c.b * a + p[2] * k;
        p[3] = a + p[3] * k;
    }
    // Adds light without changing coverage much (glows over already drawn shapes).
    void add(int x, int y, Color c, float coverage) {
        float a = c.a * coverage;
        if (a <= 0.f) return;
        float* p = &px_[(size_t(y) * size_t(w_) + size_t(x)) * 4];
        p[0] = std::min(1.f, p[0] + c.r * a);
        p[1] = std::min(1.f, p[1] + c.g * a);
        p[2] = std::min(1.f, p[2] + c.b * a);
        p[3] = std::min(1.f, p[3] + a);
    }
    float alphaAt(int x, int y) const { return px_[(size_t(y) * size_t(w_) + size_t(x)) * 4 + 3]; }
    // Mirrors left to right (characters drawn facing right, used facing left).
    void flipX();
    // Multiplies the alpha of every pixel (fading a whole frame).
    void fade(float k);
    std::vector<std::uint8_t> toRGBA8() const;

private:
    int w_, h_;
    std::vector<float> px_;
};

// ---- shapes -----------------------------------------------------------------------------

template <class F> struct Shape {
    F sdf;
    Bounds bounds;
    float operator()(float x, float y) const { return sdf(x, y); }
};
template <class F> Shape<F> makeShape(F f, Bounds b) {
    return Shape<F>{std::move(f), b};
}

inline float len(float x, float y) {
    return std::sqrt(x * x + y * y);
}

inline auto circle(Vec2 c, float r) {
    return makeShape([=](float x, float y) { return len(x - c.x, y - c.y) - r; },
                     Bounds{c.x - r, c.y - r, c.x + r, c.y + r});
}

// Ellipse, optionally rotated by `deg` (clockwise on screen); approximate distance.
inline auto ellipse(Vec2 c, float rx, float ry, float deg = 0) {
    float cs = std::cos(deg * kPi / 180.f), sn = std::sin(deg * kPi / 180.f);
    float m = std::max(rx, ry);
    return makeShape(
        [=](float x, float y) {
            float dx = x - c.x, dy = y - c.y;
            float px = dx * cs + dy * sn, py = -dx * sn + dy * cs;
            float k0 = len(px / rx, py / ry);
            float k1 = len(px / (rx * rx), py / (ry * ry));
            if (k1 < 1e-6f) return -std::min(rx, ry);
            return k0 * (k0 - 1.f) / k1;
        },
        Bounds{c.x - m, c.y - m, c.x + m, c.y + m});
}

// Rectangle with rounded corners, given by its centre and half size, optionally rotated.
inline auto roundBox(Vec2 c, float hw, float hh, float radius, float deg = 0) {
    float cs = std::cos(deg * kPi / 180.f), sn = std::sin(deg * kPi / 180.f);
    float m = deg == 0 ? 0.f : len(hw, hh);
    Bounds b = deg == 0 ? Bounds{c.x - hw, c.y - hh, c.x + hw, c.y + hh}
                        : Bounds{c.x - m, c.y - m, c.x + m, c.y + m};
    return makeShape(
        [=](float x, float y) {
            float dx = x - c.x, dy = y - c.y;
            float px = std::fabs(dx * cs + dy * sn), py = std::fabs(-dx * sn + dy * cs);
            float qx = px - hw + radius, qy = py - hh + radius;
            return len(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
        },
        b);
}

inline auto rect(float x0, float y0, float x1, float y1, float radius = 0) {
    return roundBox({(x0 + x1) / 2, (y0 + y1) / 2}, (x1 - x0) / 2, (y1 - y0) / 2, radius);
}

// A segment with round ends whose radius goes from ra at `a` to rb at `b` (limbs, strokes).
inline auto segment(Vec2 a, Vec2 b, float ra, float rb) {
    float r = std::max(ra, rb);
    return makeShape(
        [=](float x, float y) {
            float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
            float l2 = bx * bx + by * by;
            float t = l2 > 0 ? std::clamp((px * bx + py * by) / l2, 0.f, 1.f) : 0.f;
            return len(px - bx * t, py - by * t) - (ra + (rb - ra) * t);
        },
        Bounds{std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
               std::max(a.y, b.y) + r});
}
inline auto segment(Vec2 a, Vec2 b, float r) {
    return segment(a, b, r, r);
}

// An open polyline stroked with a radius that tapers from r0 at the first point to r1 at the last.
struct PolylineSdf {
    std::vector<Vec2> v;
    std::vector<float> r; // radius at each point
    float operator()(float x, float y) const;
};
Shape<PolylineSdf> polyline(std::vector<Vec2> pts, float r0, float r1);

// Closed polygon (any winding, may be concave); exact distance.
struct PolygonSdf {
    std::vector<Vec2> v;
    float operator()(float x, float y) const;
};
Shape<PolygonSdf> polygon(std::vector<Vec2> pts);

// Region below a height curve y = h(x) (screen y grows down), for hills, dunes, ground.
template <class H> auto below(H h, float width, float yTop, float yBottom) {
    return makeShape([=](float x, float y) { return h(x) - y; }, Bounds{0, yTop, width, yBottom});
}
template <class H> auto above(H h, float width, float yTop, float yBottom) {
    return makeShape([=](float x, float y) { return y - h(x); }, Bounds{0, yTop, width, yBottom});
}

// ---- combinators ------------------------------------------------------------------------

template <class A, class B> auto unite(A a, B b) {
    return makeShape([=](float x, float y) { return std::min(a(x, y), b(x, y)); },
                     Bounds::unite(a.bounds, b.bounds));
}
template <class A, class B, class... R> auto unite(A a, B b, R... rest) {
    return unite(unite(a, b), rest...);
}
template <class A, class B> auto smoothUnite(A a, B b, float k) {
    return makeShape(
        [=](float x, float y) {
            float d1 = a(x, y), d2 = b(x, y);
            float h = std::clamp(0.5f + 0.5f * (d2 - d1) / k, 0.f, 1.f);
            return d2 + (d1 - d2) * h - k * h * (1.f - h);
        },
        Bounds::unite(a.bounds, b.bounds).expand(k * 0.25f));
}
template <class A, class B> auto subtract(A a, B b) {
    return makeShape([=](float x, float y) { return std::max(a(x, y), -b(x, y)); }, a.bounds);
}
template <class A, class B> auto intersect(A a, B b) {
    return makeShape([=](float x, float y) { return std::max(a(x, y), b(x, y)); }, a.bounds);
}
// Grows (r > 0) or shrinks the shape; also rounds its corners when growing.
template <class A> auto grow(A a, float r) {
    return makeShape([=](float x, float y) { return a(x, y) - r; }, a.bounds.expand(std::max(r, 0.f)));
}
// The band of width w centred on the outline.
template <class A> auto ring(A a, float w) {
    return makeShape([=](float x, float y) { return std::fabs(a(x, y)) - w / 2; }, a.bounds.expand(w / 2));
}
template <class A> auto translate(A a, Vec2 d) {
    Bounds b = a.bounds;
    return makeShape([=](float x, float y) { return a(x - d.x, y - d.y); },
                     Bounds{b.x0 + d.x, b.y0 + d.y, b.x1 + d.x, b.y1 + d.y});
}
// Rotates clockwise on screen by `deg` about `pivot`.
template <class A> auto rotate(A a, Vec2 pivot, float deg) {
    float cs = std::cos(deg * kPi / 180.f), sn = std::sin(deg * kPi / 180.f);
    Bounds b = a.bounds;
    Bounds out{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 p : {Vec2{b.x0, b.y0}, Vec2{b.x1, b.y0}, Vec2{b.x0, b.y1}, Vec2{b.x1, b.y1}}) {
        float dx = p.x - pivot.x, dy = p.y - pivot.y;
        float rx = pivot.x + dx * cs - dy * sn, ry = pivot.y + dx * sn + dy * cs;
        out = Bounds::unite(out, Bounds{rx, ry, rx, ry});
    }
    return makeShape(
        [=](float x, float y) {
            float dx = x - pivot.x, dy = y - pivot.y;
            return a(pivot.x + dx * cs + dy * sn, pivot.y - dx * sn + dy * cs);
        },
        out);
}
// Scales about `pivot` (squash and stretch); the distance is scaled by the smaller factor.
template <class A> auto scale(A a, Vec2 pivot, float sx, float sy) {
    Bounds b = a.bounds;
    float k = std::min(sx, sy);
    return makeShape(
        [=](float x, float y) { return a(pivot.x + (x - pivot.x) / sx, pivot.y + (y - pivot.y) / sy) * k; },
        Bounds{pivot.x + (b.x0 - pivot.x) * sx, pivot.y + (b.y0 - pivot.y) * sy,
               pivot.x + (b.x1 - pivot.x) * sx, pivot.y + (b.y1 - pivot.y) * sy});
}

// ---- paints -----------------------------------------------------------------------------

inline auto solid(Color c) {
    return [=](float, float) { return c; };
}
inline Color mix(Color a, Color b, float t) {
    return engine::mathf::lerp(a, b, std::clamp(t, 0.f, 1.f));
}
inline Color shadeOf(Color c, float k) { // k < 1 darker, > 1 lighter (towards white)
    if (k <= 1) return {c.r * k, c.g * k, c.b * k, c.a};
    float t = k - 1;
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}
inline auto linear(Vec2 p0, Vec2 p1, Color c0, Color c1) {
    float dx = p1.x - p0.x, dy = p1.y - p0.y, l2 = std::max(dx * dx + dy * dy, 1e-6f);
    return [=](float x, float y) { return mix(c0, c1, ((x - p0.x) * dx + (y - p0.y) * dy) / l2); };
}
inline auto radial(Vec2 c, float r, Color c0, Color c1) {
    return [=](float x, float y) { return mix(c0, c1, len(x - c.x, y - c.y) / r); };
}
// Three-stop vertical gradient (skies, bars).
inline auto vertical3(float y0, float y1, Color top, Color mid, Color bottom, float midAt = 0.5f) {
    return [=](float, float y) {
        float t = std::clamp((y - y0) / (y1 - y0), 0.f, 1.f);
        return t < midAt ? mix(top, mid, t / midAt) : mix(mid, bottom, (t - midAt) / (1 - midAt));
    };
}
// Rounded, lit look for a body part: lighter towards `light`, darker away from it.
inline auto lit(Vec2 light, float r, Color base) {
    return [=](float x, float y) {
        float t = std::clamp(len(x - light.x, y - light.y) / r, 0.f, 1.f);
        return t < 0.35f ? mix(shadeOf(base, 1.35f), base, t / 0.35f)
                         : mix(base, shadeOf(base, 0.62f), (t - 0.35f) / 0.65f);
    };
}

// ---- drawing ----------------------------------------------------------------------------

// Visits the canvas in 8x8 tiles inside `b`; a tile whose centre is farther than its reach from
// the shape is skipped, one deep inside is visited with full coverage (distance fields change
// by at most about one per pixel, so this only saves work).
template <class S, class Px> void forCoverage(Canvas& cv, const S& s, Bounds b, float reach, Px&& px) {
    constexpr int T = 8;
    int x0 = std::max(0, int(std::floor(b.x0))), y0 = std::max(0, int(std::floor(b.y0)));
    int x1 = std::min(cv.width(), int(std::ceil(b.x1))), y1 = std::min(cv.height(), int(std::ceil(b.y1)));
    const float margin = float(T) * 0.7072f * 1.5f + 1.f;
    for (int ty = y0; ty < y1; ty += T) {
        int ey = std::min(ty + T, y1);
        for (int tx = x0; tx < x1; tx += T) {
            int ex = std::min(tx + T, x1);
            float dc = s(float(tx + ex) * 0.5f, float(ty + ey) * 0.5f);
            if (dc > reach + margin) continue;
            bool inside = dc < -margin;
            for (int y = ty; y < ey; ++y) {
                float py = float(y) + 0.5f;
                for (int x = tx; x < ex; ++x) {
                    float pxf = float(x) + 0.5f;
                    px(x, y, pxf, py, inside ? -1e9f : s(pxf, py));
                }
            }
        }
    }
}

// Fills with anti-aliased edges; larger softness blurs the edge (soft shadows).
template <class S, class P> void fill(Canvas& cv, const S& s, const P& paint, float softness = 1.f) {
    forCoverage(cv, s, s.bounds.expand(softness + 1.f), softness,
                [&](int x, int y, float px, float py, float d) {
                    float cov = std::clamp(0.5f - d / softness, 0.f, 1.f);
                    if (cov > 0.f) cv.blend(x, y, paint(px, py), cov);
                });
}
template <class S> void fill(Canvas& cv, const S& s, Color c, float softness = 1.f) {
    fill(cv, s, solid(c), softness);
}
// An ink outline of width w around the shape (drawn before the shape, it shows outside only).
template <class S> void outline(Canvas& cv, const S& s, Color c, float w) {
    fill(cv, grow(s, w), c);
}
// Outline and fill in one pass (the shape's distance is computed once per pixel): the same
// result as outline() followed by fill().
template <class S, class P> void inkedFill(Canvas& cv, const S& s, const P& paint, Color ink, float w) {
    forCoverage(cv, s, s.bounds.expand(w + 2.f), w + 1.f, [&](int x, int y, float px, float py, float d) {
        float inkCov = std::clamp(0.5f - (d - w), 0.f, 1.f);
        if (inkCov <= 0.f) return;
        cv.blend(x, y, ink, inkCov);
        float cov = std::clamp(0.5f - d, 0.f, 1.f);
        if (cov > 0.f) cv.blend(x, y, paint(px, py), cov);
    });
}
template <class S, class P> void stroke(Canvas& cv, const S& s, const P& paint, float w) {
    fill(cv, ring(s, w), paint);
}
// Soft light around the shape: full strength inside, fading to zero at `radius` outside.
template <class S> void glow(Canvas& cv, const S& s, Color c, float radius, bool additive = false) {
    forCoverage(cv, s, s.bounds.expand(radius + 1.f), radius, [&](int x, int y, float, float, float d) {
        float t = std::clamp(1.f - d / radius, 0.f, 1.f);
        float cov = t * t;
        if (cov <= 0.f) return;
        if (additive)
            cv.add(x, y, c, cov);
        else
            cv.blend(x, y, c, cov);
    });
}

// ---- noise ------------------------------------------------------------------------------

inline std::uint32_t hash32(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
inline float hash01(int x, int y, std::uint32_t seed) {
    std::uint32_t h = hash32(std::uint32_t(x) * 0x9E3779B1U ^ hash32(std::uint32_t(y) + seed * 0x85EBCA77U));
    return float(h >> 8) / float(1 << 24);
}
// Smooth value noise in [0, 1].
float valueNoise(float x, float y, std::uint32_t seed);
// Sum of octaves in [0, 1].
float fbm(float x, float y, std::uint32_t seed, int octaves = 4);

// Noise for large areas, evaluated on a coarse grid and interpolated: backgrounds need only
// its low frequencies, and it is many times cheaper than noise at every pixel.
class NoiseGrid {
public:
    NoiseGrid(int width, int height, int step, float freqX, float freqY, std::uint32_t seed, int octaves);
    float operator()(float x, float y) const;

private:
    int cols_, rows_, step_;
    std::vector<float> v_;
};

// Small deterministic generator for placing things (stars, flowers, pebbles).
class Rng {
public:
    explicit Rng(std::uint32_t seed) : s_(seed * 2654435761U + 1U) {}
    std::uint32_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    float uniform() { return float(next() >> 8) / float(1 << 24); }
    float range(float a, float b) { return a + (b - a) * uniform(); }

private:
    std::uint32_t s_;
};

// Closed curve r(angle) sampled into a polygon (flames, drops, gears, stars).
template <class R> std::vector<Vec2> radialCurve(Vec2 c, int n, R r) {
    std::vector<Vec2> pts;
    pts.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * float(i) / float(n);
        float rr = r(a);
        pts.push_back({c.x + std::sin(a) * rr, c.y - std::cos(a) * rr});
    }
    return pts;
}

// Corner cutting: turns a coarse outline into a smooth one (each pass doubles the points).
std::vector<Vec2> chaikin(std::vector<Vec2> pts, int passes, bool closed = true);

} // namespace content::art
