// Interface sprites: buttons, panels, bars (nine-slice), small icons, badges and switches.
#include "content/art/recipes.h"
#include "content/style/style.h"

namespace content::art {

namespace {

const Color kShadow{0, 0, 0, 0.35f};

// Stacked from the bottom: shadow, ink, darker body, face, gloss. The body ends 10 pixels below
// the face, and that strip is the lip.
void paintButton(Canvas& cv, Color main) {
    float w = float(cv.width()), h = float(cv.height());
    float r = 34;
    auto body = rect(4, 4, w - 4, h - 8, r);
    auto face = rect(4, 4, w - 4, h - 18, r);
    // The body stops 8 pixels above the lower edge so that the shadow, moved down by 4 and
    // softened by 3, has room on the canvas.
    fill(cv, translate(body, {0, 4}), kShadow, 3.f);
    outline(cv, body, style::kInk, 3.f);
    fill(cv, body, shadeOf(main, 0.6f)); // the lip under the face
    fill(cv, face, vertical3(4, h - 18, shadeOf(main, 1.3f), main, shadeOf(main, 0.85f), 0.45f));
    // gloss on the upper half and a thin top highlight
    auto gloss = intersect(grow(face, -6.f), rect(0, 0, w, (h - 18) * 0.5f));
    fill(cv, gloss, linear({0, 8}, {0, (h - 18) * 0.5f}, Color{1, 1, 1, 0.38f}, Color{1, 1, 1, 0.1f}));
    fill(cv, intersect(ring(grow(face, -2.f), 2.f), rect(0, 0, w, h * 0.3f)), Color{1, 1, 1, 0.5f});
}

void paintPanel(Canvas& cv, Color fillColor, Color rim, bool parchment) {
    float w = float(cv.width()), h = float(cv.height());
    auto outer = rect(4, 4, w - 4, h - 6, 40);
    // The inner box is inset by 10 pixels on each side and its radius is 10 smaller than the outer
    // one, so both corners share a centre and the rim has an even width.
    auto inner = rect(14, 14, w - 14, h - 16, 30);
    fill(cv, translate(outer, {0, 4}), kShadow, 4.f);
    outline(cv, outer, style::kInk, 3.f);
    fill(cv, outer, vertical3(4, h - 6, shadeOf(rim, 1.25f), rim, shadeOf(rim, 0.7f)));
    outline(cv, inner, shadeOf(rim, 0.55f), 2.f);
    fill(cv, inner,
         vertical3(14, h - 16, shadeOf(fillColor, parchment ? 1.05f : 1.12f), fillColor,
                   shadeOf(fillColor, parchment ? 0.92f : 0.85f)));
    // a faint inner line that frames the content
    stroke(cv, grow(inner, -8.f), parchment ? shadeOf(rim, 1.2f).withAlpha(0.35f) : Color{1, 1, 1, 0.08f},
           2.f);
}

// Draws either half of a progress bar: the empty track when track is set, where main is ignored,
// otherwise the coloured fill.
void paintBar(Canvas& cv, Color main, bool track) {
    float w = float(cv.width()), h = float(cv.height());
    // The radius is half the body's height, which makes both ends full semicircles: 22 pixels at
    // height 48.
    auto body = rect(2, 2, w - 2, h - 2, (h - 4) / 2);
    if (track) {
        outline(cv, body, style::kInk, 0.f);
        fill(cv, body, style::kInk);
        // The well lies 4 pixels inside the body, and the fill below is shrunk by the same 4, so a
        // fill laid over a track of the same size sits exactly in the well.
        auto well = grow(body, -4.f);
        fill(cv, well,
             vertical3(6, h - 6, shadeOf(style::kBarTrack, 0.7f), style::kBarTrack,
                       shadeOf(style::kBarTrack, 1.3f)));
        return;
    }
    auto f = grow(body, -4.f);
    fill(cv, f, vertical3(6, h - 6, shadeOf(main, 1.35f), main, shadeOf(main, 0.7f), 0.4f));
    fill(cv, intersect(grow(f, -3.f), rect(0, 0, w, h * 0.42f)), Color{1, 1, 1, 0.35f});
}

void paintLock(Canvas& cv) {
    float w = float(cv.width());
    Vec2 c{w / 2, w / 2};
    auto shackle =
        intersect(ring(circle({c.x, c.y - w * 0.08f}, w * 0.22f), w * 0.09f), rect(0, 0, w, c.y - w * 0.08f));
    // The legs run from 0.175w to 0.265w off the centre, which is the ring's radius of 0.22w plus
    // and minus half its 0.09w width. They start 0.01w above the cut, so no gap shows at the join,
    // and end 0.07w inside the body, which is painted over them.
    auto legs = unite(rect(c.x - w * 0.265f, c.y - w * 0.09f, c.x - w * 0.175f, c.y + w * 0.05f),
                      rect(c.x + w * 0.175f, c.y - w * 0.09f, c.x + w * 0.265f, c.y + w * 0.05f));
    auto sh = unite(shackle, legs);
    auto body = rect(c.x - w * 0.34f, c.y - w * 0.02f, c.x + w * 0.34f, c.y + w * 0.4f, w * 0.08f);
    fill(cv, translate(body, {0, 4}), kShadow, 4.f);
    outline(cv, sh, style::kInk, 3.f);
    fill(cv, sh, linear({c.x - w * 0.3f, 0}, {c.x + w * 0.3f, 0}, style::kSteel, style::kSteelDark));
    outline(cv, body, style::kInk, 3.f);
    fill(cv, body,
         vertical3(c.y, c.y + w * 0.4f, shadeOf(style::kGold, 1.3f), style::kGold, style::kGoldDark));
    fill(cv, intersect(grow(body, -5.f), rect(0, 0, w, c.y + w * 0.12f)), Color{1, 1, 1, 0.25f});
    auto hole =
        unite(circle({c.x, c.y + w * 0.15f}, w * 0.06f), polygon({{c.x - w * 0.035f, c.y + w * 0.17f},
                                                                  {c.x + w * 0.035f, c.y + w * 0.17f},
                                                                  {c.x + w * 0.05f, c.y + w * 0.3f},
                                                                  {c.x - w * 0.05f, c.y + w * 0.3f}}));
    fill(cv, hole, shadeOf(style::kGoldDark, 0.45f));
}

// The time booster's icon: a clock face with its hands at ten past ten.
void paintClock(Canvas& cv) {
    float w = float(cv.width());
    Vec2 c{w / 2, w / 2};
    auto face = circle(c, w * 0.4f);
    fill(cv, translate(face, {0, 4}), kShadow, 4.f);
    outline(cv, face, style::kInk, 3.f);
    fill(cv, face,
         vertical3(c.y - w * 0.4f, c.y + w * 0.4f, shadeOf(style::kGold, 1.3f), style::kGold,
                   style::kGoldDark));
    fill(cv, circle(c, w * 0.31f), style::kParchment);
    // Both hands are boxes with no rotation: the longer one reaches 0.25w straight up, the shorter
    // 0.2w to the right, so the dial reads three o'clock. The hub goes last to cover where they
    // meet.
    fill(cv, rect(c.x - w * 0.03f, c.y - w * 0.25f, c.x + w * 0.03f, c.y + w * 0.02f, w * 0.03f),
         style::kInk);
    fill(cv, rect(c.x - w * 0.02f, c.y - w * 0.025f, c.x + w * 0.2f, c.y + w * 0.025f, w * 0.025f),
         style::kInk);
    fill(cv, circle(c, w * 0.05f), style::kGoldDark);
}

void paintBadgeDot(Canvas& cv) {
    float w = float(cv.width());
    Vec2 c{w / 2, w / 2};
    auto dot = circle(c, w * 0.4f);
    outline(cv, dot, Color::white(), w * 0.07f);
    fill(cv, dot,
         radial({c.x - w * 0.1f, c.y - w * 0.12f}, w * 0.5f, shadeOf(style::kBadgeRed, 1.3f),
                shadeOf(style::kBadgeRed, 0.8f)));
    fill(cv, ellipse({c.x - w * 0.08f, c.y - w * 0.18f}, w * 0.16f, w * 0.08f, -20), Color{1, 1, 1, 0.5f});
}

void paintBadgeNew(Canvas& cv) {
    float w = float(cv.width()), h = float(cv.height());
    // a pill with a white rim; the renderer writes the word on it
    auto pill = rect(6, 6, w - 6, h - 8, (h - 14) / 2);
    fill(cv, translate(pill, {0, 3}), kShadow, 3.f);
    // The pill starts 6 pixels in: 4 for the white rim and 2 for the ink line round it, which
    // leaves nothing spare at the top and sides.
    outline(cv, pill, Color::white(), 4.f);
    outline(cv, grow(pill, 4.f), style::kInk, 2.f);
    fill(cv, pill,
         vertical3(6, h - 8, Color::rgba8(255, 120, 80), style::kBadgeRed, Color::rgba8(180, 30, 40)));
    fill(cv, intersect(grow(pill, -4.f), rect(0, 0, w, h * 0.45f)), Color{1, 1, 1, 0.3f});
}

void paintArrow(Canvas& cv, bool right) {
    float w = float(cv.width());
    float s = right ? 1.f : -1.f;
    Vec2 c{w / 2, w / 2};
    // Points are given for the right arrow, and s mirrors only x: at width 112 the tip point is at
    // 94.1 for right and 17.9 for left. Shadow and gradient do not go through this helper, so both
    // arrows are lit alike.
    auto p = [&](float x, float y) { return Vec2{c.x + s * x * w, c.y + y * w}; };
    auto arrow = grow(polygon({p(-0.30f, -0.12f), p(0.02f, -0.12f), p(0.02f, -0.30f), p(0.34f, 0.f),
                               p(0.02f, 0.30f), p(0.02f, 0.12f), p(-0.30f, 0.12f)}),
                      w * 0.03f);
    fill(cv, translate(arrow, {0, 4}), kShadow, 3.f);
    outline(cv, arrow, style::kInk, 3.5f);
    fill(cv, arrow,
         vertical3(c.y - w * 0.3f, c.y + w * 0.3f, Color::rgba8(255, 250, 220), style::kGold,
                   style::kGoldDark));
}

void paintSword(Canvas& cv, Vec2 pommel, float deg, float L) {
    // The sword is built upright over the pommel and each piece is turned about that same point,
    // so the pieces stay joined at any angle.
    auto part = [&](auto shape) { return rotate(shape, pommel, deg); };
    Vec2 p = pommel;
    auto blade = part(polygon({{p.x - L * 0.07f, p.y - L * 0.30f},
                               {p.x + L * 0.07f, p.y - L * 0.30f},
                               {p.x + L * 0.07f, p.y - L * 0.88f},
                               {p.x, p.y - L * 1.0f},
                               {p.x - L * 0.07f, p.y - L * 0.88f}}));
    auto guard = part(rect(p.x - L * 0.22f, p.y - L * 0.33f, p.x + L * 0.22f, p.y - L * 0.25f, L * 0.04f));
    auto grip = part(rect(p.x - L * 0.04f, p.y - L * 0.26f, p.x + L * 0.04f, p.y - L * 0.04f, L * 0.02f));
    auto knob = part(circle({p.x, p.y - L * 0.02f}, L * 0.06f));
    auto all = unite(blade, guard, grip, knob);
    outline(cv, all, style::kInk, 3.f);
    // The gradient's end points are canvas positions and do not turn with the blade.
    fill(
        cv, blade,
        linear({p.x - L * 0.3f, p.y - L}, {p.x + L * 0.3f, p.y}, Color::rgba8(240, 248, 255), style::kSteel));
    fill(cv, part(rect(p.x - L * 0.01f, p.y - L * 0.86f, p.x + L * 0.015f, p.y - L * 0.32f)),
         Color{1, 1, 1, 0.8f});
    fill(cv, unite(guard, knob),
         linear({p.x, p.y - L * 0.35f}, {p.x, p.y}, shadeOf(style::kGold, 1.2f), style::kGoldDark));
    fill(cv, grip, Color::rgba8(120, 64, 36));
}

void paintPageBattle(Canvas& cv) {
    float w = float(cv.width());
    // Both swords lean inwards. With length 0.8w and 42 degrees the first tip lands about 0.79w
    // across and 0.23w from the top, so the blades cross and stay on the canvas; the second sword
    // lies in front.
    paintSword(cv, {w * 0.25f, w * 0.82f}, 42, w * 0.8f);
    paintSword(cv, {w * 0.75f, w * 0.82f}, -42, w * 0.8f);
}

void paintPageUpgrade(Canvas& cv) {
    float w = float(cv.width());
    Vec2 c{w / 2, w / 2};
    auto disc = circle(c, w * 0.44f);
    fill(cv, translate(disc, {0, 3}), kShadow, 3.f);
    outline(cv, disc, style::kInk, 3.f);
    fill(cv, disc,
         radial({c.x, c.y - w * 0.15f}, w * 0.55f, Color::rgba8(150, 110, 240), Color::rgba8(70, 40, 150)));
    auto arrow = grow(polygon({{c.x, c.y - w * 0.32f},
                               {c.x + w * 0.26f, c.y - w * 0.04f},
                               {c.x + w * 0.1f, c.y - w * 0.04f},
                               {c.x + w * 0.1f, c.y + w * 0.28f},
                               {c.x - w * 0.1f, c.y + w * 0.28f},
                               {c.x - w * 0.1f, c.y - w * 0.04f},
                               {c.x - w * 0.26f, c.y - w * 0.04f}}),
                      w * 0.02f);
    outline(cv, arrow, style::kInk, 3.f);
    fill(cv, arrow,
         vertical3(c.y - w * 0.32f, c.y + w * 0.28f, Color::rgba8(210, 255, 170), Color::rgba8(92, 206, 84),
                   Color::rgba8(40, 130, 50)));
    fill(cv, intersect(grow(disc, -4.f), ellipse({c.x, c.y - w * 0.3f}, w * 0.36f, w * 0.18f)),
         Color{1, 1, 1, 0.18f});
}

void paintPointer(Canvas& cv) {
    float w = float(cv.width());
    // a gloved hand pointing up, its fingertip near the top centre
    float u = w / 100.f;
    auto P = [&](float x, float y) { return Vec2{x * u, y * u}; };
    auto palm = rect(28 * u, 44 * u, 76 * u, 84 * u, 14 * u);
    // The top of the fingertip is at 12 - 8 = 4 units, and the pivot set in addInterfaceRecipes()
    // points there; move both together.
    auto index = segment(P(40, 12), P(40, 56), 8 * u);
    auto f2 = segment(P(53, 46), P(53, 58), 7.5f * u);
    auto f3 = segment(P(64, 49), P(64, 60), 7 * u);
    auto f4 = segment(P(73, 54), P(73, 63), 6 * u);
    auto thumb = segment(P(30, 66), P(19, 54), 7 * u);
    auto cuff = rect(30 * u, 80 * u, 76 * u, 96 * u, 5 * u);
    auto hand = unite(palm, index, f2, f3, f4, thumb);
    auto all = unite(hand, cuff);
    fill(cv, translate(all, {3 * u, 3 * u}), kShadow, 3.f);
    outline(cv, all, style::kInk, 3.5f);
    fill(cv, hand, linear(P(20, 10), P(80, 90), Color::white(), Color::rgba8(210, 214, 228)));
    // Merging the hand removed the lines between the fingers, so the three folded ones are traced
    // again, faintly.
    for (auto* f : {&f2, &f3, &f4})
        stroke(cv, *f, style::kInk.withAlpha(0.5f), 1.5f);
    // The cuff starts at 80 and the palm ends at 84, so painting the cuff after the hand hides the
    // palm's lower edge.
    fill(cv, cuff,
         vertical3(80 * u, 96 * u, Color::rgba8(120, 190, 255), Color::rgba8(64, 160, 240),
                   Color::rgba8(30, 90, 180)));
    fill(cv, segment(P(37, 16), P(37, 40), 2.2f * u), Color{1, 1, 1, 0.9f});
}

void paintGear(Canvas& cv) {
    float w = float(cv.width());
    Vec2 c{w / 2, w / 2};
    // eight teeth round a disc, with a hole in the middle
    auto teeth = [&](int k) {
        // The angle is in degrees, clockwise from straight up. roundBox() takes it as it is to
        // turn the tooth outwards, while sin and cos need radians.
        float a = float(k) * 45.f;
        Vec2 d{std::sin(a * kPi / 180.f), -std::cos(a * kPi / 180.f)};
        return roundBox(c + d * (w * 0.36f), w * 0.075f, w * 0.075f, w * 0.025f, a);
    };
    // A tooth reaches in to 0.285w, inside the 0.33w disc, so they fuse into one shape. The hole
    // is cut after the union, so nothing fills it again.
    auto gear = subtract(unite(circle(c, w * 0.33f), unite(teeth(0), teeth(1), teeth(2), teeth(3)),
                               unite(teeth(4), teeth(5), teeth(6), teeth(7))),
                         circle(c, w * 0.13f));
    fill(cv, translate(gear, {0, 3}), kShadow, 3.f);
    outline(cv, gear, style::kInk, 3.f);
    fill(cv, gear,
         linear({c.x, c.y - w * 0.42f}, {c.x, c.y + w * 0.42f}, Color::rgba8(236, 242, 252),
                style::kSteelDark));
    stroke(cv, circle(c, w * 0.22f), Color{1, 1, 1, 0.35f}, 3.f);
}

void paintSwitchTrack(Canvas& cv, Color main) {
    float w = float(cv.width()), h = float(cv.height());
    auto pill = rect(4, 4, w - 4, h - 4, (h - 8) / 2);
    outline(cv, pill, style::kInk, 3.f);
    // Dark at the top and lighter below, the reverse of a button, which makes the track look
    // sunken.
    fill(cv, pill, vertical3(4, h - 4, shadeOf(main, 0.7f), main, shadeOf(main, 1.15f)));
    // inner shadow along the top
    fill(cv, intersect(subtract(pill, translate(pill, {0, 6})), pill), Color{0, 0, 0, 0.3f});
}

void paintKnob(Canvas& cv) {
    float w = float(cv.width());
    Vec2 c{w / 2, w / 2};
    auto k = circle(c, w * 0.42f);
    fill(cv, translate(k, {0, 3}), kShadow, 3.f);
    outline(cv, k, style::kInk, 3.f);
    fill(cv, k,
         radial({c.x - w * 0.1f, c.y - w * 0.15f}, w * 0.55f, Color::white(), Color::rgba8(196, 202, 218)));
}

void paintCoin(Canvas& cv) {
    float w = float(cv.width());
    Vec2 c{w / 2, w / 2};
    auto coin = circle(c, w * 0.43f);
    fill(cv, translate(coin, {0, 3}), kShadow, 3.f);
    outline(cv, coin, style::kInk, 3.f);
    fill(cv, coin,
         linear({c.x - w * 0.3f, c.y - w * 0.4f}, {c.x + w * 0.3f, c.y + w * 0.4f},
                shadeOf(style::kGold, 1.3f), style::kGoldDark));
    // The face runs from dark to light while the rim runs from light to dark, so the face looks
    // pressed in.
    auto face = circle(c, w * 0.33f);
    fill(cv, face,
         linear({c.x, c.y - w * 0.33f}, {c.x, c.y + w * 0.33f}, style::kGoldDark,
                shadeOf(style::kGold, 1.2f)));
    // Ten samples pi/5 apart give a five-pointed star: even indices reach 0.22w, odd ones 0.1w.
    // Rounding the angle to its index absorbs float error.
    auto star = polygon(radialCurve(c, 10, [&](float a) {
        int i = int(std::lround(a / (kPi / 5)));
        return i % 2 == 0 ? w * 0.22f : w * 0.1f;
    }));
    fill(cv, translate(star, {0, 2}), shadeOf(style::kGoldDark, 0.7f));
    fill(cv, star, shadeOf(style::kGold, 1.25f));
    fill(cv, ellipse({c.x - w * 0.14f, c.y - w * 0.2f}, w * 0.12f, w * 0.05f, -35), Color{1, 1, 1, 0.6f});
}

// A wheel of soft light rays behind a prize; white, so an image tints it.
void paintRays(Canvas& cv) {
    float w = float(cv.width());
    Vec2 c{w / 2, w / 2};
    auto rays = polygon(radialCurve(c, 24, [&](float a) {
        int i = int(std::lround(a / (kPi / 12)));
        return i % 2 == 0 ? w * 0.48f : w * 0.12f;
    }));
    // Alpha reaches 0 at 0.5w and the ray tips lie at 0.48w, so they fade out instead of ending in
    // a hard edge.
    fill(cv, rays, radial(c, w * 0.5f, Color::white(), Color{1, 1, 1, 0}), 2.f);
    glow(cv, circle(c, w * 0.16f), Color{1, 1, 1, 0.8f}, w * 0.12f);
}

SpriteRecipe sprite(std::string name, int w, int h, std::function<void(Canvas&)> paint) {
    return plainRecipe(std::move(name), w, h, std::move(paint));
}
// Borders come in the order left, bottom, right, top, in pixels. They must hold the rounded
// corners, since a nine-slice image stretches what lies between them.
SpriteRecipe sliced(std::string name, int w, int h, float l, float b, float rgt, float t,
                    std::function<void(Canvas&)> paint) {
    SpriteRecipe r = sprite(std::move(name), w, h, std::move(paint));
    r.borderLeft = l;
    r.borderBottom = b;
    r.borderRight = rgt;
    r.borderTop = t;
    return r;
}

} // namespace

void addInterfaceRecipes(std::vector<SpriteRecipe>& out) {
    for (auto& t : style::kButtonTints) {
        // Copied so that the stored painter owns its colour and does not depend on the loop
        // reference.
        Color c = t.main;
        // The face ends 18 pixels above the lower edge with a radius of 34, so its corners reach
        // 52 pixels up, exactly the bottom border; at the top 4 + 34 = 38 fits in 44.
        out.push_back(sliced(std::string("ui/button/") + t.name, 160, 128, 48, 52, 48, 44,
                             [c](Canvas& cv) { paintButton(cv, c); }));
    }
    // Corners end at 4 + 40 = 44 pixels at the top and sides and 6 + 40 = 46 at the bottom, inside
    // the 56-pixel borders.
    out.push_back(sliced("ui/panel/dark", 160, 160, 56, 56, 56, 56,
                         [](Canvas& cv) { paintPanel(cv, style::kPanelFill, style::kPanelRim, false); }));
    out.push_back(sliced("ui/panel/light", 160, 160, 56, 56, 56, 56,
                         [](Canvas& cv) { paintPanel(cv, style::kParchment, style::kParchmentRim, true); }));
    // The side borders are 24 because a round end takes 2 + 22 pixels. The track ignores its
    // colour, so an empty one is passed.
    out.push_back(
        sliced("ui/bar/background", 96, 48, 24, 20, 24, 20, [](Canvas& cv) { paintBar(cv, {}, true); }));
    for (auto& t : style::kBarTints) {
        Color c = t.main;
        // Same size and borders as the background, so the two stretch alike and the fill stays in
        // the well.
        out.push_back(sliced(std::string("ui/bar/fill/") + t.name, 96, 48, 24, 20, 24, 20,
                             [c](Canvas& cv) { paintBar(cv, c, false); }));
    }
    out.push_back(sprite("ui/lock", 128, 128, paintLock));
    out.push_back(sprite("ui/badge/dot", 56, 56, paintBadgeDot));
    out.push_back(sprite("ui/badge/new", 128, 64, paintBadgeNew));
    out.push_back(sprite("ui/arrow/left", 112, 112, [](Canvas& cv) { paintArrow(cv, false); }));
    out.push_back(sprite("ui/arrow/right", 112, 112, [](Canvas& cv) { paintArrow(cv, true); }));
    out.push_back(sprite("ui/page/battle", 144, 144, paintPageBattle));
    out.push_back(sprite("ui/page/upgrade", 144, 144, paintPageUpgrade));
    out.push_back(sprite("ui/pointer", 160, 160, paintPointer));
    // back() is the pointer added just above, so nothing may be pushed in between. The fingertip
    // is 4 units from the top of 100; counted from the bottom that is 0.96.
    out.back().pivot = {0.40f, 0.96f}; // the fingertip
    out.push_back(sprite("ui/options", 128, 128, paintGear));
    out.push_back(sprite("ui/switch/knob", 80, 80, paintKnob));
    out.push_back(
        sprite("ui/switch/track_on", 176, 88, [](Canvas& cv) { paintSwitchTrack(cv, style::kSwitchOn); }));
    out.push_back(
        sprite("ui/switch/track_off", 176, 88, [](Canvas& cv) { paintSwitchTrack(cv, style::kSwitchOff); }));
    out.push_back(sprite("ui/coin", 112, 112, paintCoin));
    out.push_back(sprite("ui/clock", 128, 128, paintClock));
    out.push_back(sprite("ui/rays", 256, 256, paintRays));
}

} // namespace content::art
