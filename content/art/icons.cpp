// Reel symbols (element x grade) and the reel window backgrounds.
#include "content/art/art_kit.h"
#include "content/art/recipes.h"
#include "content/style/style.h"

namespace content::art {

namespace {

// The index order is air, fire, lightning, water. It has to agree with kElementNames and with the
// switch in paintElementSymbol(), and e must be 0..3.
const style::ElementColors& elementColors(int e) {
    static const style::ElementColors* all[] = {&style::kAir, &style::kFire, &style::kLightning,
                                                &style::kWater};
    return *all[e];
}
const style::GradeColors& gradeColors(int g) {
    static const style::GradeColors* all[] = {&style::kCommon, &style::kRare, &style::kLegendary};
    return *all[g];
}

void paintSwirl(Canvas& cv, Vec2 c, float s, float ink, const style::ElementColors& ec) {
    // A spiral that opens out to the right, plus two wind streaks.
    std::vector<Vec2> spiral;
    for (int i = 0; i <= 28; ++i) {
        float t = float(i) / 28.f;
        float a = -0.6f + t * 2.0f * kPi * 1.15f;
        float r = s * (0.05f + 0.30f * t);
        spiral.push_back({c.x - s * 0.06f + std::cos(a) * r, c.y - s * 0.08f + std::sin(a) * r});
    }
    // Reversed so that the outer end comes first and takes the wider of the two polyline widths.
    std::reverse(spiral.begin(), spiral.end());
    auto sp = polyline(spiral, s * 0.085f, s * 0.03f);
    std::vector<Vec2> streak1, streak2;
    for (int i = 0; i <= 16; ++i) {
        float t = float(i) / 16.f;
        streak1.push_back({c.x - s * 0.42f + t * s * 0.78f, c.y + s * 0.30f + std::sin(t * kPi) * s * 0.06f});
        streak2.push_back({c.x - s * 0.30f + t * s * 0.62f, c.y + s * 0.46f + std::sin(t * kPi) * s * 0.04f});
    }
    auto st1 = polyline(streak1, s * 0.03f, s * 0.065f);
    auto st2 = polyline(streak2, s * 0.025f, s * 0.05f);
    // Merging the parts first gives one ink line round the whole symbol, with none where the
    // pieces overlap.
    auto all = unite(sp, st1, st2);
    outline(cv, all, style::kInk, ink);
    auto paint = linear({c.x, c.y - s * 0.5f}, {c.x, c.y + s * 0.5f}, ec.light, ec.main);
    fill(cv, all, paint);
    fill(cv, translate(grow(sp, -s * 0.035f), {-s * 0.01f, -s * 0.015f}), ec.light.withAlpha(0.8f));
}

void paintFlame(Canvas& cv, Vec2 c, float s, float ink, const style::ElementColors& ec) {
    // The outline is in units of s round the centre, with y down; k scales it and o then shifts it
    // in pixels.
    auto flame = [&](float k, Vec2 o) {
        std::vector<Vec2> p = {{0.00f, 0.50f},   {0.30f, 0.42f},   {0.40f, 0.18f},   {0.36f, -0.10f},
                               {0.28f, -0.30f},  {0.20f, -0.14f},  {0.10f, -0.30f},  {0.02f, -0.56f},
                               {-0.14f, -0.30f}, {-0.22f, -0.10f}, {-0.30f, -0.24f}, {-0.40f, 0.02f},
                               {-0.38f, 0.30f},  {-0.24f, 0.46f}};
        for (auto& q : p)
            q = Vec2{c.x + o.x + q.x * s * k, c.y + o.y + q.y * s * k};
        return polygon(chaikin(p, 2));
    };
    auto outer = flame(1.f, {0, 0});
    // The shifts undo the lift that scaling gives the base: before rounding, the bottoms lie
    // 0.50s, 0.46s and 0.45s below the centre, while the tips stay apart at -0.56s, -0.26s and
    // about 0.03s.
    auto mid = flame(0.68f, {0, s * 0.12f});
    auto core = flame(0.40f, {0, s * 0.25f});
    outline(cv, outer, style::kInk, ink);
    fill(cv, outer, linear({c.x, c.y - s * 0.5f}, {c.x, c.y + s * 0.5f}, ec.main, ec.dark));
    fill(cv, mid, linear({c.x, c.y - s * 0.2f}, {c.x, c.y + s * 0.5f}, shadeOf(ec.main, 1.2f), ec.main));
    fill(cv, core, linear({c.x, c.y}, {c.x, c.y + s * 0.5f}, ec.light, shadeOf(ec.light, 1.3f)));
}

void paintBolt(Canvas& cv, Vec2 c, float s, float ink, const style::ElementColors& ec) {
    std::vector<Vec2> p = {{0.06f, -0.56f}, {0.36f, -0.56f}, {0.14f, -0.12f}, {0.34f, -0.12f},
                           {-0.20f, 0.58f}, {-0.04f, 0.06f}, {-0.26f, 0.06f}};
    for (auto& q : p)
        q = Vec2{c.x + q.x * s, c.y + q.y * s};
    auto bolt = polygon(p);
    outline(cv, grow(bolt, 1.f), style::kInk, ink);
    fill(cv, bolt,
         linear({c.x - s * 0.2f, c.y - s * 0.5f}, {c.x + s * 0.1f, c.y + s * 0.5f}, ec.light, ec.main));
    // a bright edge on the left faces
    std::vector<Vec2> hi = {p[0], p[6], p[5], p[4]};
    // hi walks down the left side by fixed indices into p (top, two inner corners, lower tip), so
    // reordering p moves the highlight. The intersect trims the part of the line that falls
    // outside the bolt.
    fill(cv, intersect(bolt, polyline(hi, s * 0.04f, s * 0.02f)), Color::white().withAlpha(0.85f));
}

// The outline is a point joined to a circle by its two tangents, so the straight sides run into
// the arc without a kink.
void paintDrop(Canvas& cv, Vec2 c, float s, float ink, const style::ElementColors& ec) {
    Vec2 tip{c.x, c.y - s * 0.56f};
    Vec2 ctr{c.x, c.y + s * 0.14f};
    float r = s * 0.36f;
    float dist = ctr.y - tip.y;
    // The radius meets a tangent at a right angle, so cos(half) = r / dist. Here dist is 0.70s and
    // r is 0.36s, which gives 0.514 and about 59 degrees; r has to stay below dist for acos to
    // work.
    float half = std::acos(r / dist); // angle from "up" to the tangent points
    std::vector<Vec2> p = {tip};
    for (int i = 0; i <= 32; ++i) {
        // The arc goes clockwise from the right tangent point round the bottom to the left one,
        // leaving out the part that faces the tip.
        float a = half + (2 * kPi - 2 * half) * float(i) / 32.f;
        p.push_back({ctr.x + std::sin(a) * r, ctr.y - std::cos(a) * r});
    }
    auto drop = polygon(p);
    outline(cv, drop, style::kInk, ink);
    fill(cv, drop, radial({c.x - s * 0.12f, c.y}, s * 0.6f, ec.light, ec.dark));
    fill(cv, drop,
         radial({ctr.x, ctr.y + r * 0.2f}, r * 1.2f, ec.main.withAlpha(0.f), ec.main.withAlpha(0.35f)));
    fill(cv, ellipse({c.x - s * 0.14f, c.y + s * 0.06f}, s * 0.06f, s * 0.13f, 20),
         Color::white().withAlpha(0.85f));
    fill(cv, circle({c.x - s * 0.06f, c.y + s * 0.30f}, s * 0.035f), Color::white().withAlpha(0.6f));
}

void fourPointStar(Canvas& cv, Vec2 c, float r, Color col) {
    auto star = polygon(radialCurve(c, 8, [&](float a) {
        // The index is rebuilt from the angle by rounding, because truncation would make 2.9999
        // into 2 and turn a notch into a point. Even indices are points, odd ones notches.
        int i = int(std::lround(a / (kPi / 4)));
        return i % 2 == 0 ? r : r * 0.22f;
    }));
    glow(cv, circle(c, r * 0.2f), col.withAlpha(0.6f), r * 0.9f);
    fill(cv, star, col);
}

void paintIcon(Canvas& cv, int element, int grade) {
    const auto& ec = elementColors(element);
    const auto& gc = gradeColors(grade);
    float w = float(cv.width());
    Vec2 c{w / 2, w / 2};
    // On the 160-pixel icon half is 65.6, which leaves 14.4 pixels on each side against a glow
    // size of 13.6.
    float half = w * 0.41f; // tile half size; the rest is room for the glow
    float corner = w * 0.14f;
    float rim = grade == 0 ? w * 0.045f : (grade == 1 ? w * 0.055f : w * 0.07f);
    auto tile = roundBox(c, half, half, corner);
    // The inner corner shrinks as the rim gets thicker, e.g. 22.4 - 6.72 = 15.68 pixels on a
    // legendary tile, so the frame stays close to even round the bend.
    auto inner = roundBox(c, half - rim, half - rim, corner - rim * 0.6f);

    if (grade > 0) glow(cv, tile, gc.glow, w * 0.085f);
    if (grade == 2) glow(cv, tile, gc.glow.withAlpha(0.6f), w * 0.05f, true);
    // drop shadow
    fill(cv, translate(tile, {0, w * 0.02f}), Color{0, 0, 0, 0.35f}, 4.f);
    outline(cv, tile, style::kInk, 3.f);
    fill(cv, tile, vertical3(c.y - half, c.y + half, gc.light, gc.main, gc.dark, 0.4f));
    // bevel: a light line along the top inside of the rim
    fill(cv, intersect(ring(grow(tile, -1.5f), 2.f), rect(0, 0, w, c.y)),
         shadeOf(gc.light, 1.3f).withAlpha(0.8f));
    outline(cv, inner, shadeOf(gc.dark, 0.7f), 1.5f);
    Color deep = mix(style::kPanelFillDeep, ec.dark, 0.4f);
    fill(cv, inner,
         radial({c.x, c.y - half * 0.2f}, half * 1.3f, mix(deep, ec.main, 0.3f), shadeOf(deep, 0.8f)));
    // light rays behind the symbol on legendary tiles
    if (grade == 2) {
        for (int i = 0; i < 12; ++i) {
            float a = 2 * kPi * float(i) / 12.f;
            Vec2 tip{c.x + std::cos(a) * half * 1.2f, c.y + std::sin(a) * half * 1.2f};
            // Each ray is a thin triangle 0.13 radians wide, out of a spacing of about 0.52. It
            // overshoots to 1.2 times half and is cut back to the well, so the rays end at its
            // edge.
            Vec2 l{c.x + std::cos(a - 0.13f) * half * 1.2f, c.y + std::sin(a - 0.13f) * half * 1.2f};
            fill(cv, intersect(polygon({c, l, tip}), inner), ec.light.withAlpha(0.16f));
        }
    }
    glow(cv, circle(c, half * 0.25f), ec.glow.withAlpha(grade == 2 ? 0.55f : 0.35f), half * 0.65f, true);
    // inner shadow along the top of the well
    fill(cv, intersect(subtract(inner, translate(inner, {0, w * 0.03f})), inner), Color{0, 0, 0, 0.35f});

    // The symbol goes after the well shading and before the sheen, so the gloss lies over it like
    // glass.
    paintElementSymbol(cv, element, {c.x, c.y + w * 0.01f}, w * 0.56f, 3.5f);

    // glossy sheen on the top half of the well
    auto sheen = intersect(inner, ellipse({c.x, c.y - half * 0.95f}, half * 1.25f, half * 0.6f));
    fill(cv, sheen,
         linear({c.x, c.y - half}, {c.x, c.y - half * 0.35f}, Color{1, 1, 1, 0.16f}, Color{1, 1, 1, 0}));

    if (grade == 1) {
        fourPointStar(cv, {c.x + half * 0.72f, c.y - half * 0.72f}, w * 0.06f, gc.light);
    } else if (grade == 2) {
        // studs on the frame and sparkles
        for (Vec2 d : {Vec2{0, -1}, Vec2{0, 1}, Vec2{-1, 0}, Vec2{1, 0}}) {
            Vec2 p = c + d * (half - rim / 2);
            auto gem = roundBox(p, rim * 0.42f, rim * 0.42f, 1.5f, 45);
            outline(cv, gem, style::kInk, 1.5f);
            fill(cv, gem, linear(p - Vec2{0, rim / 2}, p + Vec2{0, rim / 2}, ec.light, ec.main));
        }
        fourPointStar(cv, {c.x + half * 0.78f, c.y - half * 0.78f}, w * 0.085f, Color::white());
        fourPointStar(cv, {c.x - half * 0.85f, c.y + half * 0.62f}, w * 0.05f, gc.light);
    }
}

void paintReelWindow(Canvas& cv, int element) {
    const auto& ec = elementColors(element);
    float w = float(cv.width()), h = float(cv.height());
    auto box = rect(2, 2, w - 2, h - 2, w * 0.12f);
    Color base = mix(style::kPanelFillDeep, ec.dark, 0.35f);
    Color centre = mix(base, ec.main, 0.35f);
    // cylinder shading: bright in the middle, dark at the top and bottom edges
    auto paint = [=](float, float y) {
        // 0 at mid-height and 1 at both edges. Squaring keeps the bright middle wide: a quarter of
        // the way down t is 0.5, but only 25% of the dark colour is mixed in.
        float t = std::fabs(y / h - 0.5f) * 2.f;
        return mix(centre, shadeOf(base, 0.45f), t * t);
    };
    outline(cv, box, style::kInk, 2.f);
    fill(cv, box, paint);
    // faint vertical sheen
    fill(cv, intersect(rect(w * 0.12f, 0, w * 0.3f, h), box), Color{1, 1, 1, 0.05f});
    // soft shade falling in from the top and bottom
    fill(cv, intersect(rect(0, 0, w, h * 0.12f), box),
         linear({0, 0}, {0, h * 0.12f}, Color{0, 0, 0, 0.45f}, Color{0, 0, 0, 0}));
    // This gradient runs upwards from the bottom edge, so its dark end lies on the edge as it does
    // at the top.
    fill(cv, intersect(rect(0, h * 0.88f, w, h), box),
         linear({0, h}, {0, h * 0.88f}, Color{0, 0, 0, 0.45f}, Color{0, 0, 0, 0}));
    stroke(cv, grow(box, -3.f), ec.main.withAlpha(0.55f), 2.f);
}

} // namespace

void paintElementSymbol(Canvas& cv, int element, Vec2 c, float size, float ink) {
    // The colours are looked up before the switch, so element must already be 0..3 here; the
    // default branch stands for 3.
    const auto& ec = elementColors(element);
    switch (element) {
    case 0:
        paintSwirl(cv, c, size, ink, ec);
        break;
    case 1:
        paintFlame(cv, c, size, ink, ec);
        break;
    case 2:
        paintBolt(cv, c, size, ink, ec);
        break;
    default:
        paintDrop(cv, c, size, ink, ec);
        break;
    }
}

// Adds 12 icons and 4 reel windows. The braces fill SpriteRecipe by position: name, width, height,
// pivot, four borders left at 0, then the painter, so a field added in the middle of the struct
// would shift these values.
void addIconRecipes(std::vector<SpriteRecipe>& out) {
    for (int e = 0; e < 4; ++e)
        for (int g = 0; g < 3; ++g)
            out.push_back({iconSpriteName(kElementNames[e], kGradeNames[g]),
                           160,
                           160,
                           {0.5f, 0.5f},
                           0,
                           0,
                           0,
                           0,
                           [e, g](Canvas& cv) { paintIcon(cv, e, g); }});
    // The lambda copies e, since the recipe keeps it after the loop has ended.
    for (int e = 0; e < 4; ++e)
        out.push_back({std::string("reel/window/") + kElementNames[e],
                       200,
                       540,
                       {0.5f, 0.5f},
                       0,
                       0,
                       0,
                       0,
                       [e](Canvas& cv) { paintReelWindow(cv, e); }});
}

} // namespace content::art
