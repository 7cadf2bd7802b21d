// Location backgrounds (portrait, half of the 1080x1920 reference size, scaled up by the
// renderer) and the lane strip the fighters stand on.
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/art/art_kit.h"
#include "content/art/recipes.h"
#include "content/style/style.h"

namespace content::art {

namespace {

Color rgb(int r, int g, int b, int a = 255) {
    return Color::rgba8(r, g, b, a);
}

// Layered sines: a cheap, smooth, hand-tunable skyline.
struct Hills {
    // Heights are screen y, so a smaller value is a higher crest. The a values are in pixels and
    // the f values in radians per pixel. The curve stays within base ± (a1 + a2): the far meadow
    // hill on a 960 px canvas has 384 ± 43.2, so it runs between 340.8 and 427.2. The yTop given
    // to below() must lie above that upper limit, or the crests are cut flat.
    float base, a1, f1, p1, a2, f2, p2;
    float operator()(float x) const { return base + a1 * std::sin(x * f1 + p1) + a2 * std::sin(x * f2 + p2); }
};

// The puffs and the flat-bottomed bar are united into one shape, so the translucent fill has no
// darker patches where they overlap.
void cloud(Canvas& cv, Vec2 c, float s, float alpha) {
    auto puff =
        unite(circle({c.x - s * 0.5f, c.y + s * 0.1f}, s * 0.38f), circle({c.x, c.y - s * 0.12f}, s * 0.5f),
              circle({c.x + s * 0.5f, c.y + s * 0.08f}, s * 0.36f),
              rect(c.x - s * 0.8f, c.y, c.x + s * 0.8f, c.y + s * 0.46f, s * 0.22f));
    // The bluish shadow is the same shape moved down by 8% of s with a 6 px soft edge. It has to
    // come first so that only its lower rim shows under the cloud.
    fill(cv, translate(puff, {0, s * 0.08f}), rgb(150, 190, 225, int(alpha * 120)), 6.f);
    fill(cv, puff,
         linear({c.x, c.y - s * 0.6f}, {c.x, c.y + s * 0.5f}, Color{1, 1, 1, alpha},
                rgb(218, 236, 250, int(alpha * 255))));
}

// Everything is measured up from the foot, and the crown tops out 1.16 s above it (0.8 + 0.36).
void tree(Canvas& cv, Vec2 foot, float s, Color leaf) {
    auto trunk = rect(foot.x - s * 0.07f, foot.y - s * 0.5f, foot.x + s * 0.07f, foot.y, s * 0.03f);
    fill(cv, trunk, rgb(110, 74, 52));
    auto crown = unite(circle({foot.x, foot.y - s * 0.8f}, s * 0.36f),
                       circle({foot.x - s * 0.25f, foot.y - s * 0.58f}, s * 0.27f),
                       circle({foot.x + s * 0.26f, foot.y - s * 0.6f}, s * 0.28f));
    // Drawn after the trunk: the crown reaches down to 0.44 s above the foot while the trunk ends
    // at 0.5 s, so the trunk's top is hidden.
    fill(cv, crown, lit({foot.x - s * 0.2f, foot.y - s * 1.05f}, s * 0.9f, leaf));
}

// Painted strictly back to front, each layer covering the lower part of the one before. Positions
// scale with the canvas, but hill frequencies and the sizes of tufts and flowers are in pixels, so
// another canvas size changes the look and not just the scale.
void paintMeadow(Canvas& cv) {
    float w = float(cv.width()), h = float(cv.height());
    fill(cv, rect(0, 0, w, h),
         vertical3(0, h * 0.46f, rgb(92, 170, 238), rgb(160, 212, 246), rgb(246, 240, 208), 0.6f));
    Vec2 sun{w * 0.78f, h * 0.14f};
    // The halo goes under the disc. The disc's radius (0.07 w) is a little larger than the halo's
    // full-strength core (0.06 w), so only the fading part is seen.
    glow(cv, circle(sun, w * 0.06f), rgb(255, 250, 210, 170), w * 0.3f);
    fill(cv, circle(sun, w * 0.07f), rgb(255, 252, 226));
    cloud(cv, {w * 0.22f, h * 0.12f}, w * 0.16f, 0.95f);
    cloud(cv, {w * 0.62f, h * 0.25f}, w * 0.11f, 0.85f);
    cloud(cv, {w * 0.95f, h * 0.06f}, w * 0.09f, 0.8f);
    // far, middle and near hills, fading into the haze
    Hills far{h * 0.40f, h * 0.03f, 0.011f, 0.5f, h * 0.015f, 0.031f, 1.2f};
    Hills mid{h * 0.45f, h * 0.025f, 0.008f, 2.4f, h * 0.012f, 0.027f, 0.3f};
    Hills near{h * 0.52f, h * 0.02f, 0.006f, 4.1f, h * 0.008f, 0.021f, 2.2f};
    fill(cv, below(far, w, h * 0.3f, h),
         vertical3(h * 0.36f, h * 0.5f, rgb(150, 196, 190), rgb(130, 186, 160), rgb(120, 176, 140)));
    fill(cv, below(mid, w, h * 0.38f, h),
         vertical3(h * 0.42f, h * 0.56f, rgb(112, 186, 104), rgb(92, 170, 86), rgb(80, 150, 70)));
    // The fixed seed gives the same picture on each run. Trees, tufts and flowers draw from this
    // one sequence, so adding or removing a draw moves everything placed after it.
    Rng rng(7);
    for (int i = 0; i < 9; ++i) {
        float x = rng.range(0, w);
        // The foot sits 0.012 h (about 11.5 px at 960) below the hill line so the trunk does not
        // float on a slope. The near meadow is painted later and hides whatever reaches below its
        // crest.
        tree(cv, {x, mid(x) + h * 0.012f}, rng.range(h * 0.05f, h * 0.075f), rgb(60, 140, 70));
    }
    // The vertical frequency is twice the horizontal one, which stretches the grain sideways like
    // grass seen at a low angle.
    NoiseGrid grassNoise(cv.width(), cv.height(), 2, 0.03f, 0.06f, 11, 3);
    auto grass = [&](float x, float y) {
        float n = grassNoise(x, y);
        Color top = rgb(132, 206, 96), bottom = rgb(70, 150, 58);
        // mix() clamps its factor, so parts of the crest above mid-height simply keep the top
        // colour.
        Color c = mix(top, bottom, (y - h * 0.5f) / (h * 0.5f));
        // Noise in 0..1 becomes a factor of 0.88 to 1.12; shadeOf() darkens below 1 and moves
        // towards white above it.
        return shadeOf(c, 0.88f + n * 0.24f);
    };
    fill(cv, below(near, w, h * 0.48f, h), grass);
    // tufts and flowers on the near meadow
    for (int i = 0; i < 70; ++i) {
        // x must be drawn first because the lower limit of y depends on the hill height there.
        float x = rng.range(0, w), y = rng.range(near(x) + 10, h);
        // Perspective: the size grows from 2.5 px at mid-height to 7.5 px at the bottom edge.
        float s = 2.5f + 5.f * (y - h * 0.5f) / (h * 0.5f);
        // Two blades with a notch between them, as one concave polygon.
        fill(cv,
             polygon({{x - s, y},
                      {x - s * 0.4f, y - s * 2.4f},
                      {x, y - s * 0.6f},
                      {x + s * 0.5f, y - s * 2.6f},
                      {x + s, y}}),
             rgb(96, 176, 70));
    }
    const Color petals[] = {rgb(255, 255, 255), rgb(255, 220, 80), rgb(255, 150, 190), rgb(190, 160, 255)};
    for (int i = 0; i < 60; ++i) {
        float x = rng.range(0, w), y = rng.range(near(x) + 14, h);
        float s = 1.5f + 3.5f * (y - h * 0.5f) / (h * 0.5f);
        // The modulus must match the number of entries in petals.
        Color p = petals[rng.next() % 4];
        // Five petals 72 degrees apart at distance s. Their radius of 0.8 s makes neighbours
        // overlap, and the yellow centre drawn last covers the middle.
        for (int k = 0; k < 5; ++k) {
            float a = float(k) * 2 * kPi / 5;
            fill(cv, circle({x + std::cos(a) * s, y + std::sin(a) * s}, s * 0.8f), p);
        }
        fill(cv, circle({x, y}, s * 0.6f), rgb(255, 200, 60));
    }
}

void paintDesert(Canvas& cv) {
    float w = float(cv.width()), h = float(cv.height());
    fill(cv, rect(0, 0, w, h),
         vertical3(0, h * 0.47f, rgb(246, 146, 96), rgb(252, 196, 128), rgb(255, 236, 180), 0.55f));
    Vec2 sun{w * 0.3f, h * 0.3f};
    glow(cv, circle(sun, w * 0.1f), rgb(255, 240, 190, 190), w * 0.35f);
    fill(cv, circle(sun, w * 0.12f), rgb(255, 248, 220));
    // flat-topped mesas far away
    auto mesa = [&](float x0, float x1, float top, float slope) {
        float base = h * 0.47f;
        return polygon({{x0, base}, {x0 + slope, top}, {x1 - slope, top}, {x1, base}});
    };
    Color mesaC = rgb(214, 128, 100);
    fill(cv, mesa(w * 0.52f, w * 0.9f, h * 0.36f, w * 0.05f), mesaC);
    // This one overlaps the first mesa and is drawn in front of it. Its right end lies past the
    // canvas, which is fine because forCoverage() clips to the canvas.
    fill(cv, mesa(w * 0.84f, w * 1.1f, h * 0.395f, w * 0.04f), shadeOf(mesaC, 1.08f));
    fill(cv, mesa(-w * 0.1f, w * 0.16f, h * 0.41f, w * 0.03f), shadeOf(mesaC, 1.1f));
    Hills d1{h * 0.46f, h * 0.015f, 0.012f, 0.7f, h * 0.008f, 0.03f, 2.0f};
    Hills d2{h * 0.51f, h * 0.025f, 0.009f, 2.2f, h * 0.01f, 0.024f, 0.4f};
    Hills d3{h * 0.58f, h * 0.03f, 0.007f, 4.4f, h * 0.01f, 0.019f, 1.3f};
    fill(cv, below(d1, w, h * 0.4f, h),
         vertical3(h * 0.44f, h * 0.55f, rgb(240, 190, 130), rgb(232, 176, 114), rgb(222, 160, 100)));
    fill(cv, below(d2, w, h * 0.45f, h),
         vertical3(h * 0.48f, h * 0.62f, rgb(250, 210, 140), rgb(238, 186, 116), rgb(226, 168, 100)));
    Rng rng(21);
    // Stem and arms are united before drawing, so the ink follows the joined silhouette and leaves
    // no lines at the joints. The outline must come before the fill, which covers its inner part.
    auto cactus = [&](Vec2 foot, float s) {
        auto body =
            unite(segment({foot.x, foot.y}, {foot.x, foot.y - s}, s * 0.12f),
                  segment({foot.x - s * 0.3f, foot.y - s * 0.45f}, {foot.x - s * 0.3f, foot.y - s * 0.7f},
                          s * 0.08f),
                  segment({foot.x - s * 0.3f, foot.y - s * 0.45f}, {foot.x, foot.y - s * 0.45f}, s * 0.08f),
                  segment({foot.x + s * 0.28f, foot.y - s * 0.55f}, {foot.x + s * 0.28f, foot.y - s * 0.85f},
                          s * 0.07f),
                  segment({foot.x + s * 0.28f, foot.y - s * 0.55f}, {foot.x, foot.y - s * 0.55f}, s * 0.07f));
        outline(cv, body, rgb(40, 80, 50), 2.f);
        // Both gradient ends share the same y, so the colour depends on x alone and shades the
        // plant from left to right.
        fill(cv, body,
             linear({foot.x - s * 0.3f, 0}, {foot.x + s * 0.3f, 0}, rgb(120, 190, 100), rgb(60, 130, 70)));
    };
    // Feet sink 6 px into the second dune. The front dune is painted afterwards and covers
    // anything below its crest.
    cactus({w * 0.18f, d2(w * 0.18f) + 6}, h * 0.07f);
    cactus({w * 0.7f, d2(w * 0.7f) + 6}, h * 0.05f);
    NoiseGrid sandNoise(cv.width(), cv.height(), 4, 0.02f, 0.02f, 5, 2);
    auto sand = [&](float x, float y) {
        // Bands about 18 px apart (2π / 0.35), bent by a slow sine across x and broken up by
        // noise. The result stays in 0..1, so the shade below varies only from 0.95 to 1.03.
        float ripple = 0.5f + 0.5f * std::sin(y * 0.35f + std::sin(x * 0.02f) * 3.f + sandNoise(x, y) * 4.f);
        Color c = mix(rgb(252, 214, 146), rgb(230, 164, 96), (y - h * 0.55f) / (h * 0.45f));
        return shadeOf(c, 0.95f + ripple * 0.08f);
    };
    fill(cv, below(d3, w, h * 0.52f, h), sand);
    for (int i = 0; i < 14; ++i) {
        float x = rng.range(0, w), y = rng.range(d3(x) + 20, h);
        // Rocks grow from 3 px at 0.55 h to 12 px at the bottom edge.
        float s = 3.f + 9.f * (y - h * 0.55f) / (h * 0.45f);
        auto rock = ellipse({x, y}, s * 1.4f, s * 0.8f);
        // The shadow falls to the lower right, opposite the light used for the rock, and is drawn
        // first so the rock covers most of it.
        fill(cv, translate(rock, {s * 0.4f, s * 0.4f}), Color{0.4f, 0.2f, 0.1f, 0.25f}, 2.f);
        fill(cv, rock, lit({x - s * 0.5f, y - s * 0.6f}, s * 2.f, rgb(196, 130, 90)));
    }
}

void paintIceCave(Canvas& cv) {
    float w = float(cv.width()), h = float(cv.height());
    NoiseGrid wallNoise(cv.width(), cv.height(), 4, 0.012f, 0.012f, 3, 3);
    fill(cv, rect(0, 0, w, h), [&](float x, float y) {
        float n = wallNoise(x, y);
        // The wall is brightest at 0.45 h and darkens both ways: the factor is 1 there, 0.1 at the
        // top edge, and clamped to 0 at the bottom.
        Color c = mix(rgb(20, 36, 78), rgb(40, 96, 140), 1.f - std::fabs(y / h - 0.45f) * 2.f);
        return shadeOf(c, 0.8f + n * 0.45f);
    });
    // light from an opening above
    glow(cv, ellipse({w * 0.55f, h * 0.3f}, w * 0.25f, h * 0.16f), rgb(150, 230, 255, 90), w * 0.4f, true);
    for (int i = 0; i < 3; ++i) {
        float x = w * (0.4f + 0.12f * float(i));
        // Each beam leans right and widens from 0.06 w to 0.16 w. Its alpha reaches 0 exactly at
        // the lower edge, so no cut line shows.
        fill(cv, polygon({{x, 0}, {x + w * 0.06f, 0}, {x + w * 0.2f, h * 0.55f}, {x + w * 0.04f, h * 0.55f}}),
             linear({0, 0}, {0, h * 0.55f}, rgb(200, 245, 255, 60), rgb(200, 245, 255, 0)));
    }
    // back wall ledges
    Hills wall{h * 0.47f, h * 0.02f, 0.02f, 0.2f, h * 0.012f, 0.05f, 1.1f};
    fill(cv, below(wall, w, h * 0.4f, h),
         vertical3(h * 0.45f, h * 0.6f, rgb(60, 120, 170), rgb(40, 86, 140), rgb(30, 60, 110)));
    Rng rng(33);
    // stalactites
    for (int i = 0; i < 16; ++i) {
        // Declarators are evaluated left to right, so the three draws keep a fixed order.
        float x = rng.range(-10, w + 10), len = rng.range(h * 0.04f, h * 0.17f), hw = rng.range(10, 26);
        // Starting at y = -4 hides the flat top above the canvas. Corner cutting also shortens the
        // tip: the first pass leaves its lowest points at 0.25 * 0.6 + 0.75 = 0.9 of len, so a len
        // of 100 ends at y = 90.
        auto icicle = polygon(chaikin(
            {{x - hw, -4}, {x + hw, -4}, {x + hw * 0.3f, len * 0.6f}, {x, len}, {x - hw * 0.3f, len * 0.6f}},
            2));
        fill(cv, icicle, linear({x - hw, 0}, {x + hw, 0}, rgb(210, 246, 255), rgb(90, 160, 220)));
        fill(cv, segment({x - hw * 0.4f, 6}, {x - hw * 0.05f, len * 0.7f}, 1.8f, 0.6f), Color{1, 1, 1, 0.6f});
    }
    // crystals growing from the floor
    auto crystal = [&](Vec2 foot, float s, float deg, Color col) {
        auto shard = rotate(polygon({{foot.x - s * 0.18f, foot.y},
                                     {foot.x - s * 0.2f, foot.y - s * 0.75f},
                                     {foot.x, foot.y - s},
                                     {foot.x + s * 0.2f, foot.y - s * 0.75f},
                                     {foot.x + s * 0.18f, foot.y}}),
                            foot, deg);
        glow(cv, shard, col.withAlpha(0.35f), s * 0.5f, true);
        fill(cv, shard,
             linear({foot.x - s * 0.2f, 0}, {foot.x + s * 0.2f, 0}, shadeOf(col, 1.5f), shadeOf(col, 0.7f)));
        fill(cv,
             rotate(polygon({{foot.x - s * 0.02f, foot.y},
                             {foot.x - s * 0.02f, foot.y - s * 0.8f},
                             {foot.x, foot.y - s},
                             {foot.x + s * 0.08f, foot.y - s * 0.75f},
                             {foot.x + s * 0.06f, foot.y}}),
                    foot, deg),
             Color{1, 1, 1, 0.35f});
    };
    crystal({w * 0.1f, wall(w * 0.1f) + 8}, h * 0.09f, -12, rgb(120, 220, 255));
    crystal({w * 0.15f, wall(w * 0.15f) + 8}, h * 0.06f, 18, rgb(150, 200, 255));
    crystal({w * 0.86f, wall(w * 0.86f) + 8}, h * 0.11f, 8, rgb(110, 210, 250));
    crystal({w * 0.79f, wall(w * 0.79f) + 8}, h * 0.06f, -22, rgb(170, 150, 255));
    // icy floor with a glossy band
    Hills floor{h * 0.54f, h * 0.01f, 0.01f, 1.0f, h * 0.006f, 0.03f, 0.2f};
    NoiseGrid floorNoise(cv.width(), cv.height(), 2, 0.02f, 0.05f, 9, 3);
    fill(cv, below(floor, w, h * 0.5f, h), [&](float x, float y) {
        float n = floorNoise(x, y);
        Color c = mix(rgb(190, 236, 255), rgb(80, 140, 200), (y - h * 0.54f) / (h * 0.46f));
        return shadeOf(c, 0.9f + n * 0.2f);
    });
    // The gloss starts 10 px under the floor line, leaving a plain rim above it. The rect ends the
    // band at 0.6 h, where the gradient has already faded to nothing.
    fill(cv,
         intersect(below([=](float x) { return floor(x) + 10; }, w, h * 0.5f, h), rect(0, 0, w, h * 0.6f)),
         linear({0, h * 0.54f}, {0, h * 0.6f}, Color{1, 1, 1, 0.45f}, Color{1, 1, 1, 0}));
    // snow sparkles
    for (int i = 0; i < 60; ++i) {
        // Braces guarantee that x is drawn before y; parentheses would leave the order to the
        // compiler.
        Vec2 p{rng.range(0, w), rng.range(0, h * 0.52f)};
        float r = rng.range(1.f, 2.6f);
        // The core is 0.5 r and the halo reaches 2 r beyond it, so r = 2 fades out 5 px from the
        // centre.
        glow(cv, circle(p, r * 0.5f), Color{1, 1, 1, 0.8f}, r * 2.f, true);
    }
}

// What a lane is made of at one location: its ground (two shades mixed by noise), what creeps
// in over its sides from the ground around it, and the stones lying on it.
struct LaneLook {
    Color light, dark; // the trodden ground
    Color edge;        // the surrounding ground over its sides
    float edgeCover;   // how much of the edge colour reaches in
    Color stone;
};

// The meadow's trodden earth with the grass growing over its sides; the desert's packed ochre
// trail with loose sand drifting over it; the ice cave's worn slate-blue ice, frosted at the
// sides, with bits of dark rock.
constexpr LaneLook kMeadowLane{Color::rgba8(196, 164, 116), Color::rgba8(150, 118, 80),
                               Color::rgba8(104, 146, 64), 0.6f, Color::rgba8(168, 156, 140)};
constexpr LaneLook kDesertLane{Color::rgba8(210, 152, 96), Color::rgba8(172, 114, 70),
                               Color::rgba8(248, 212, 150), 0.75f, Color::rgba8(140, 88, 64)};
constexpr LaneLook kIceCaveLane{Color::rgba8(140, 172, 208), Color::rgba8(96, 124, 166),
                                Color::rgba8(226, 244, 255), 0.75f, Color::rgba8(78, 96, 130)};

// A trodden path through the location's ground, drawn along the sprite's width: ragged sides
// where the ground around grows or drifts over it (a short, uneven fringe with the path darker
// just inside it), two worn tracks, a few stones, and ends that fade into the ground instead of
// stopping at an edge. Every look has the same shape, so enemies stand on any of them alike.
void paintLane(Canvas& cv, const LaneLook& look) {
    const int W = cv.width(), H = cv.height();
    const float w = float(W), h = float(H);
    auto smooth = [](float e0, float e1, float x) {
        float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
        return t * t * (3 - 2 * t);
    };
    // Each side's line, the same all along a column: a slow wander and a fine fringe of tufts.
    std::vector<float> near(static_cast<size_t>(W)), far(static_cast<size_t>(W));
    for (int x = 0; x < W; ++x) {
        const float fx = float(x);
        near[size_t(x)] = 0.035f * fbm(fx * 0.015f, 1.3f, 21, 3) + 0.03f * fbm(fx * 0.09f, 2.7f, 31, 2);
        far[size_t(x)] = 0.035f * fbm(fx * 0.015f, 7.1f, 23, 3) + 0.03f * fbm(fx * 0.09f, 5.3f, 37, 2);
    }
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const float fx = float(x), fy = float(y);
            // Narrower towards the far end (x = w, the top once the lane stands upright).
            const float across = std::fabs(fy / h - 0.5f) / (1 - kLaneNarrowing * fx / w);
            // Whole up to kLanePathHalf; the fringe lies outside it and inside the sprite.
            const float edge = kLanePathHalf + (fy < h * 0.5f ? near[size_t(x)] : far[size_t(x)]);
            float alpha = 1 - smooth(edge, edge + 0.03f, across);
            alpha *= smooth(0, w * 0.06f, fx) * smooth(0, w * 0.16f, w - fx) * 0.94f;
            if (alpha <= 0) continue;
            const float n = fbm(fx * 0.05f, fy * 0.09f, 17, 2);
            Color ground = mix(look.light, look.dark, n);
            // Worn tracks a little darker, the path darker under the edge, and the ground around
            // creeping in over it.
            const float track = std::min(std::fabs(across - 0.16f), 1.f);
            ground = shadeOf(ground, 0.9f + 0.1f * smooth(0, 0.08f, track));
            ground = shadeOf(ground, 1 - 0.18f * smooth(edge - 0.06f, edge, across));
            ground = mix(ground, look.edge, smooth(edge - 0.01f, edge + 0.03f, across) * look.edgeCover);
            cv.blend(x, y, ground, alpha);
        }
    Rng rng(5);
    for (int i = 0; i < 16; ++i) {
        float x = rng.range(w * 0.08f, w * 0.85f), y = rng.range(h * 0.36f, h * 0.64f);
        // Round on screen: the lane is stretched about twice as much across as along.
        float rx = rng.range(6, 10), ry = rx * rng.range(0.35f, 0.5f);
        auto stone = ellipse({x, y}, rx, ry);
        fill(cv, translate(stone, {1.5f, 2}), Color{0.25f, 0.15f, 0.08f, 0.3f}, 2.f);
        fill(cv, stone, lit({x - rx * 0.4f, y - ry * 0.6f}, rx * 2.f, look.stone));
    }
}

SpriteRecipe background(std::string name, int w, int h, std::function<void(Canvas&)> paint) {
    return plainRecipe(std::move(name), w, h, std::move(paint));
}

} // namespace

void addLocationRecipes(std::vector<SpriteRecipe>& out) {
    out.push_back(background("location/meadow", 540, 960, paintMeadow));
    out.push_back(background("location/desert", 540, 960, paintDesert));
    out.push_back(background("location/ice_cave", 540, 960, paintIceCave));
    out.push_back(background("location/lane", 540, 192, [](Canvas& cv) { paintLane(cv, kMeadowLane); }));
    out.push_back(
        background("location/lane_desert", 540, 192, [](Canvas& cv) { paintLane(cv, kDesertLane); }));
    out.push_back(
        background("location/lane_ice_cave", 540, 192, [](Canvas& cv) { paintLane(cv, kIceCaveLane); }));
}

} // namespace content::art
