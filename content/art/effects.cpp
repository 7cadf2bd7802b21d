// Spell and hit effects as short frame sequences (model "fx_<kind>", animation "play").
#include "content/art/art_kit.h"
#include "content/art/recipes.h"
#include "content/style/style.h"

namespace content::art {

namespace {

Color rgb(int r, int g, int b, int a = 255) {
    return Color::rgba8(r, g, b, a);
}

// A flame tongue whose outline wobbles with `phase`.
std::vector<Vec2> tongue(Vec2 base, float w, float h, float phase, std::uint32_t seed) {
    // The points climb the right side to the tip and come back down the left, so the list is
    // already in order for polygon().
    std::vector<Vec2> pts;
    // Keep n even: i = 14 then gives u = 1 exactly, the single point at the tip, where the width
    // is 0 and the two sides meet.
    const int n = 28;
    for (int i = 0; i <= n; ++i) { // right side up to the tip, then the left side down
        float t = float(i) / float(n);
        float side = i <= n / 2 ? 1.f : -1.f;
        float u = i <= n / 2 ? t * 2 : (1 - t) * 2; // 0 at the base, 1 at the tip
        // The half width starts at about 0.68w at the base (sin 0.6 * 1.2), swells to about 0.79w
        // near u = 0.2 and closes to 0 at the tip through (1 - u).
        float width = w * std::sin(std::min(u * 1.15f, 1.f) * kPi * 0.5f + 0.6f) * (1 - u) * 1.2f;
        // Both terms are scaled by u, which pins the base and lets the tip move most. The two
        // sides get the same sway at the same height, so the tongue bends without changing its
        // width.
        float sway = std::sin(u * 3.f + phase) * w * 0.25f * u +
                     (valueNoise(u * 3, phase, seed) - 0.5f) * w * 0.3f * u;
        pts.push_back({base.x + side * width + sway, base.y - u * h});
    }
    return chaikin(pts, 1);
}

void paintFire(Canvas& cv, int f, int frames) {
    float w = float(cv.width()), h = float(cv.height());
    float ph = 2 * kPi * float(f) / float(frames);
    const auto& fc = style::kFire;
    glow(cv, ellipse({w / 2, h * 0.78f}, w * 0.3f, h * 0.12f), fc.glow.withAlpha(0.45f), w * 0.22f);
    struct T {
        float dx, wk, hk, seed;
    };
    const T ts[] = {{-0.2f, 0.18f, 0.45f, 3}, {0.2f, 0.17f, 0.5f, 5}, {0.f, 0.26f, 0.78f, 1}};
    for (const auto& t : ts) {
        // Flicker keeps the height between 0.8 and 1.0 of the table value, so the centre tongue
        // stays between 0.624h and 0.78h. The gradient below starts at this same height and so
        // follows the tip.
        float hk = t.hk * (0.9f + 0.1f * std::sin(ph + t.seed));
        auto outer = polygon(
            tongue({w * (0.5f + t.dx), h * 0.9f}, w * t.wk, h * hk, ph + t.seed, std::uint32_t(t.seed)));
        fill(cv, outer, linear({0, h * (0.9f - hk)}, {0, h * 0.9f}, fc.main.withAlpha(0.9f), fc.dark));
    }
    auto mid = polygon(
        tongue({w * 0.5f, h * 0.9f}, w * 0.18f, h * (0.52f + 0.05f * std::sin(ph * 2)), ph * 1.3f + 2, 9));
    fill(cv, mid, linear({0, h * 0.35f}, {0, h * 0.9f}, shadeOf(fc.main, 1.3f), fc.main));
    auto core = polygon(tongue({w * 0.5f, h * 0.9f}, w * 0.1f, h * 0.3f, ph + 4, 13));
    fill(cv, core, linear({0, h * 0.6f}, {0, h * 0.9f}, fc.light, Color::white()));
    // embers rising
    Rng rng(41);
    // The generator gets the same seed in each frame and is drawn from in a fixed order, so an
    // ember keeps its column, speed and offset, and only t moves it.
    for (int i = 0; i < 8; ++i) {
        float x0 = rng.range(0.25f, 0.75f) * w, speed = rng.range(0.3f, 0.6f), off = rng.uniform();
        // The age wraps into 0..1: off = 0.7 halfway through the sequence gives 1.2, hence 0.2.
        // The alpha 1 - t has faded to almost nothing when an ember jumps back to the bottom,
        // which hides the jump.
        float t = std::fmod(off + float(f) / float(frames), 1.f);
        Vec2 p{x0 + std::sin(t * 6 + off * 10) * 8, h * (0.8f - t * speed * 1.4f)};
        glow(cv, circle(p, 1.5f), fc.light.withAlpha(1 - t), 6.f, true);
    }
}

// One burst rather than a loop: the shards shoot out during frames 0 to 2, then from frame 3 on
// they crack, drift apart and fade. The two tables hold size and opacity per frame, and later
// frames reuse the fifth entry.
void paintIce(Canvas& cv, int f, int frames) {
    float w = float(cv.width());
    Vec2 c{w / 2, w * 0.55f};
    const auto& ic = style::kWater;
    static const float grow[] = {0.35f, 0.85f, 1.f, 1.f, 1.05f};
    static const float alpha[] = {1, 1, 1, 0.85f, 0.45f};
    int i = std::min(f, frames - 1);
    float g = grow[std::min(i, 4)], a = alpha[std::min(i, 4)];
    bool shattered = i >= 3;
    glow(cv, circle(c, w * 0.15f * g), ic.glow.withAlpha(0.4f * a), w * 0.3f, true);
    Rng rng(17);
    for (int k = 0; k < 9; ++k) {
        // The nine shards fan out round straight up (-pi/2): k - 4 runs from -4 to 4, so the outer
        // ones lean 1.44 radians, about 82 degrees, before the jitter.
        float ang = -kPi / 2 + (float(k) - 4) * 0.36f + rng.range(-0.08f, 0.08f);
        float len = w * rng.range(0.26f, 0.42f) * g;
        float hw = w * rng.range(0.045f, 0.07f) * std::min(1.f, g + 0.2f);
        Vec2 dir{std::cos(ang), std::sin(ang)};
        Vec2 perp{-dir.y, dir.x};
        // Once shattered, the whole shard slides out along its own direction, 0.06w in frame 3 and
        // 0.12w in frame 4.
        Vec2 base = c + dir * (shattered ? w * 0.06f * float(i - 2) : 0.f);
        auto shard = polygon({base - perp * hw * 0.6f, base + dir * len * 0.75f - perp * hw, base + dir * len,
                              base + dir * len * 0.75f + perp * hw, base + perp * hw * 0.6f});
        outline(cv, shard, shadeOf(ic.dark, 0.6f).withAlpha(a), 2.f);
        fill(cv, shard,
             linear(base - perp * hw, base + perp * hw, Color::white().withAlpha(a),
                    ic.main.withAlpha(a * 0.9f)));
        if (shattered) // cracks across the shard
            fill(cv,
                 segment(base + dir * len * 0.4f - perp * hw * 0.8f,
                         base + dir * len * 0.55f + perp * hw * 0.8f, 1.f),
                 shadeOf(ic.dark, 0.8f).withAlpha(a));
    }
    fill(cv, ellipse({c.x, c.y + w * 0.02f}, w * 0.2f * g, w * 0.06f * g),
         Color::white().withAlpha(0.8f * a));
    if (i >= 2) { // glints and flying chips
        for (int k = 0; k < 10; ++k) {
            float ang = rng.range(0, 2 * kPi), d = w * (0.25f + 0.08f * float(i));
            Vec2 p = c + Vec2{std::cos(ang), std::sin(ang) * 0.8f} * d * rng.range(0.7f, 1.f);
            fill(cv, roundBox(p, 3, 5, 1, ang * 57.3f), Color::white().withAlpha(a));
        }
    }
}

void paintWind(Canvas& cv, int f, int frames) {
    float w = float(cv.width()), h = float(cv.height());
    const auto& ac = style::kAir;
    float shift = float(f) / float(frames);
    for (int k = 0; k < 5; ++k) {
        float y = h * (0.2f + 0.15f * float(k));
        // Streaks are staggered by 0.37 of a cycle, and fmod wraps them: k = 4 in frame 0 gives
        // 1.48, hence 0.48.
        float start = std::fmod(shift + float(k) * 0.37f, 1.f);
        std::vector<Vec2> pts;
        for (int i = 0; i <= 20; ++i) {
            float t = float(i) / 20.f;
            // A streak spans 0.84w. It begins at -0.3w when start is 0 and near 0.9w when start
            // nears 1, so it drifts from left to right.
            float x = w * (-0.3f + (start + t * 0.7f) * 1.2f);
            pts.push_back({x, y + std::sin(t * kPi * 1.5f + float(k)) * h * 0.06f});
        }
        // a curl at the head of some streaks
        if (k % 2 == 0) {
            Vec2 e = pts.back();
            for (int i = 1; i <= 10; ++i) {
                float a = float(i) / 10.f * kPi * 1.4f;
                pts.push_back({e.x + std::sin(a) * h * 0.08f, e.y - (1 - std::cos(a)) * h * 0.08f});
            }
        }
        float alpha = 0.55f + 0.35f * std::sin(start * kPi);
        auto streak = polyline(pts, 1.5f, 6.f);
        // fade towards the left and right edges so nothing is cut off
        fill(cv, streak, [=](float x, float) {
            float edge = std::clamp(std::min(x, w - x) / (w * 0.18f), 0.f, 1.f);
            return mix(ac.main, ac.light, x / w).withAlpha(alpha * edge * (0.3f + 0.7f * x / w));
        });
    }
}

void paintTornado(Canvas& cv, int f, int frames) {
    float w = float(cv.width()), h = float(cv.height());
    const auto& ac = style::kAir;
    float ph = 2 * kPi * float(f) / float(frames);
    const int rings = 12;
    // Rings are drawn from the top down, so each lower, narrower band lies over the one above it.
    for (int k = rings - 1; k >= 0; --k) {
        float t = float(k) / float(rings - 1); // 0 at the bottom
        float y = h * (0.9f - t * 0.78f);
        float rx = w * (0.07f + 0.34f * t * t + 0.04f * t);
        // Scaling by t keeps the foot fixed at w / 2 while the top swings by up to 0.08w.
        float cx = w / 2 + std::sin(ph + t * 3.f) * w * 0.08f * t;
        auto band = ring(ellipse({cx, y}, rx, rx * 0.28f + 3), 5.f + 5.f * t);
        Color col = mix(ac.dark, ac.light, 0.4f + 0.6f * t).withAlpha(0.55f + 0.35f * t);
        fill(cv, band, col);
        // a bright sweep going round each band
        float a = ph * 2 + t * 5;
        // The angle makes two full turns over the sequence, so the sweep loops. Its 0.28
        // flattening follows the band's, which keeps the highlight on it.
        Vec2 p{cx + std::cos(a) * rx, y + std::sin(a) * rx * 0.28f};
        fill(cv, ellipse(p, 7 + 6 * t, 3 + 2 * t), Color::white().withAlpha(0.7f));
    }
    Rng rng(29);
    for (int i = 0; i < 10; ++i) { // debris whirling round
        float t = rng.uniform(), a = rng.range(0, 2 * kPi) + ph * 2;
        float y = h * (0.85f - t * 0.7f), rx = w * (0.1f + 0.35f * t * t);
        Vec2 p{w / 2 + std::cos(a) * rx, y + std::sin(a) * rx * 0.3f};
        fill(cv, roundBox(p, 3, 2.5f, 1, a * 57.3f), rgb(150, 120, 90));
    }
    fill(cv, ellipse({w / 2, h * 0.92f}, w * 0.22f, h * 0.025f), Color{0, 0, 0, 0.2f}, 4.f);
}

// Splits the line from a to b into steps pieces and pushes each inner point sideways by up to
// jitter; the two ends stay exact. a and b must differ, since the sideways direction comes from b
// - a.
std::vector<Vec2> zigzag(Vec2 a, Vec2 b, int steps, float jitter, Rng& rng) {
    std::vector<Vec2> pts{a};
    Vec2 d = b - a;
    Vec2 perp = Vec2{-d.y, d.x}.normalized();
    for (int i = 1; i < steps; ++i) {
        float t = float(i) / float(steps);
        pts.push_back(a + d * t + perp * rng.range(-jitter, jitter));
    }
    pts.push_back(b);
    return pts;
}

void paintLightning(Canvas& cv, int f, int) {
    float w = float(cv.width()), h = float(cv.height());
    const auto& lc = style::kLightning;
    // Seeding with the frame number gives a new bolt in each frame, so the lightning jumps instead
    // of moving.
    Rng rng(std::uint32_t(100 + f));
    auto main = zigzag({w * 0.5f + rng.range(-10, 10), 0}, {w * 0.5f, h * 0.94f}, 11, w * 0.16f, rng);
    auto bolt = polyline(main, 5.f, 3.f);
    glow(cv, bolt, lc.dark.withAlpha(0.6f), 22.f);
    glow(cv, bolt, lc.glow.withAlpha(0.6f), 9.f, true);
    fill(cv, bolt, lc.main);
    fill(cv, polyline(main, 2.2f, 1.4f), Color::white());
    for (int k = 0; k < 3; ++k) { // branches
        // main has 12 points (11 steps plus one), so the index falls in 2..9 and branches stay off
        // both ends. The modulus needs more than 4 points, so keep the bolt at 4 steps or more.
        size_t at = 2 + size_t(rng.next() % (main.size() - 4));
        Vec2 s = main[at];
        Vec2 e = s + Vec2{rng.range(-w * 0.4f, w * 0.4f), rng.range(h * 0.08f, h * 0.2f)};
        auto br = polyline(zigzag(s, e, 4, w * 0.06f, rng), 2.2f, 0.6f);
        glow(cv, br, lc.glow.withAlpha(0.5f), 6.f, true);
        fill(cv, br, lc.light);
    }
    // impact flash on the ground
    glow(cv, ellipse({w * 0.5f, h * 0.95f}, w * 0.3f, h * 0.02f), lc.glow.withAlpha(0.8f), 14.f, true);
}

void paintStones(Canvas& cv, int f, int frames) {
    float w = float(cv.width());
    // Reaches exactly 1 in the last frame, so the dust alpha ends at 0. It needs at least two
    // frames, as the divisor is frames - 1.
    float t = float(f) / float(frames - 1);
    Rng rng(53);
    const Color rock = rgb(150, 126, 104);
    // dust cloud after the impact
    if (t > 0.3f) {
        float k = (t - 0.3f) / 0.7f;
        for (int i = 0; i < 6; ++i) {
            float x = w * (0.2f + 0.12f * float(i));
            fill(cv, circle({x, w * (0.8f - 0.06f * k) - float(i % 2) * 8}, w * (0.06f + 0.08f * k)),
                 rgb(200, 180, 150, int(140 * (1 - k))), 10.f);
        }
    }
    for (int i = 0; i < 5; ++i) {
        // All three draws come before the skip below, so a stone that has not appeared yet still
        // uses up its numbers and the later stones keep theirs.
        float x0 = rng.range(0.25f, 0.75f) * w, r = rng.range(0.1f, 0.15f) * w, delay = rng.range(0, 0.3f);
        // With delay 0 the first frame gives 0.45; a delay of 0.3 gives -0.15, clamped to 0, and
        // that stone is skipped for now. Landing comes at t = delay + 0.275.
        float fall = std::clamp((t - delay) / 0.5f + 0.45f, 0.f, 1.f); // already falling in the first frame
        float y = -r + (w * 0.8f - r * 0.5f + r) * fall * fall;
        float bounce = fall >= 1 ? std::clamp((t - delay - 0.3f) * 3, 0.f, 1.f) : 0;
        // After landing the stone hops once, 0.1w high, and ends back on the ground, half as far
        // again from the centre line as where it fell.
        Vec2 c{x0 + (x0 - w / 2) * bounce * 0.5f, y - std::sin(bounce * kPi) * w * 0.1f};
        if (fall <= 0) continue;
        // The bumps come from a hash of the angle and the stone index, not from rng or the frame,
        // so a stone keeps its shape while it spins.
        auto stone = polygon(chaikin(
            radialCurve(c, 7, [&](float a) { return r * (0.8f + 0.25f * hash01(int(a * 10), i, 3)); }), 2));
        auto rs = rotate(stone, c, float(f) * 30.f * (i % 2 ? 1.f : -1.f));
        outline(cv, rs, style::kInk, 2.5f);
        fill(cv, rs, lit(c - Vec2{r * 0.4f, r * 0.4f}, r * 2, rock));
    }
}

void paintSpikes(Canvas& cv, int f, int) {
    float w = float(cv.width()), h = float(cv.height());
    static const float rise[] = {0.3f, 0.8f, 1.f, 0.9f, 0.45f};
    float k = rise[std::min(f, 4)];
    float ground = h * 0.92f;
    fill(cv, ellipse({w / 2, ground}, w * 0.42f, h * 0.05f), rgb(90, 70, 50, 150), 3.f);
    Rng rng(61);
    for (int i = 0; i < 6; ++i) {
        float x = w * (0.15f + 0.14f * float(i)) + rng.range(-6, 6);
        float hh = h * rng.range(0.45f, 0.8f) * k, hw = w * rng.range(0.045f, 0.07f);
        float lean = rng.range(-10, 10);
        auto spike = rotate(
            polygon(
                {{x - hw, ground}, {x - hw * 0.2f, ground - hh * 0.7f}, {x, ground - hh}, {x + hw, ground}}),
            {x, ground}, lean);
        outline(cv, spike, style::kInk, 2.5f);
        fill(cv, spike, linear({x - hw, 0}, {x + hw, 0}, rgb(196, 176, 150), rgb(110, 90, 72)));
    }
    // rubble at the base
    for (int i = 0; i < 8; ++i) {
        // The lift term is 0 at full height (sin pi) and about 4.7 pixels at k = 0.8, so the
        // rubble hops while the spikes move and lies still at their peak.
        Vec2 p{w * rng.range(0.1f, 0.9f), ground - rng.range(0, 8) - 10 * k * std::sin(k * kPi)};
        fill(cv, ellipse(p, rng.range(4, 8), rng.range(3, 5)), rgb(130, 108, 86));
    }
}

void paintSparks(Canvas& cv, int f, int frames) {
    float w = float(cv.width());
    Vec2 c{w / 2, w / 2};
    float t = float(f + 1) / float(frames);
    // Full strength until t = 0.5, then down to 0.2 in the last frame. It never goes negative, so
    // the alphas built from it stay valid.
    float fadeOut = 1 - std::max(0.f, t - 0.5f) * 1.6f;
    glow(cv, circle(c, w * 0.08f * (1.2f - t)), rgb(255, 240, 180, int(220 * fadeOut)), w * 0.25f, true);
    Rng rng(71);
    for (int i = 0; i < 10; ++i) {
        float a = float(i) / 10.f * 2 * kPi + rng.range(-0.2f, 0.2f);
        float len = w * rng.range(0.2f, 0.45f);
        Vec2 dir{std::cos(a), std::sin(a)};
        Vec2 s = c + dir * (len * t * 0.6f), e = c + dir * (len * (0.3f + t * 0.7f));
        fill(cv, segment(s, e, 3.5f * fadeOut + 0.5f, 0.5f), rgb(255, 220, 120, int(255 * fadeOut)));
        fill(cv, segment(s, e, 1.5f * fadeOut + 0.3f, 0.3f), Color::white().withAlpha(fadeOut));
    }
    if (f == 0) {
        auto star = polygon(radialCurve(
            c, 8, [&](float a) { return int(std::lround(a / (kPi / 4))) % 2 == 0 ? w * 0.3f : w * 0.06f; }));
        fill(cv, star, Color::white());
    }
}

} // namespace

void addEffectRecipes(std::vector<SpriteRecipe>& out) {
    struct Kind {
        const char* model;
        int w, h;
        Vec2 pivot;
        void (*paint)(Canvas&, int, int);
    };
    // Pivots count y from the bottom while the painters count it from the top: fire stands on 0.9h
    // and has pivot 0.1, spikes stand on 0.92h and have 0.08. Change one together with the other.
    static const Kind kinds[] = {
        {"fx_fire", 192, 224, {0.5f, 0.1f}, paintFire},
        {"fx_ice", 192, 192, {0.5f, 0.45f}, paintIce},
        {"fx_wind", 224, 160, {0.5f, 0.5f}, paintWind},
        {"fx_tornado", 160, 256, {0.5f, 0.08f}, paintTornado},
        {"fx_lightning", 128, 384, {0.5f, 0.05f}, paintLightning},
        {"fx_stones", 192, 192, {0.5f, 0.2f}, paintStones},
        {"fx_spikes", 224, 160, {0.5f, 0.08f}, paintSpikes},
        {"fx_sparks", 128, 128, {0.5f, 0.5f}, paintSparks},
    };
    for (const auto& k : kinds) {
        int frames = artKitFrameCount(k.model, "play");
        for (int f = 0; f < frames; ++f) {
            SpriteRecipe r;
            r.name = frameSpriteName(k.model, "play", f);
            r.width = k.w;
            r.height = k.h;
            r.pivot = k.pivot;
            auto paint = k.paint;
            // Captured by value, because the recipe keeps this painter after f and the loop have
            // gone.
            r.paint = [paint, f, frames](Canvas& cv) { paint(cv, f, frames); };
            out.push_back(std::move(r));
        }
    }
}

} // namespace content::art
