// The player's mage and the enemies, as frame sequences of simple shapes: bodies squash and
// stretch, heads bob, limbs swing. Everyone is drawn facing right; enemies are mirrored so
// they face the mage.
#include <cctype>

#include "content/art/art_kit.h"
#include "content/art/recipes.h"
#include "content/style/style.h"

namespace content::art {

namespace {

// Side of the square frame in pixels. The painters place their shapes around x 128, its middle, so
// mirroring a frame leaves the figure centred on its pivot.
constexpr int kFrame = 256;
constexpr float kGround = 232; // y of the feet in the frame
constexpr float kInkW = 3.f;

Color rgb(int r, int g, int b, int a = 255) {
    return Color::rgba8(r, g, b, a);
}

// Where a frame sits in its animation: 0 at the first frame.
struct Beat {
    // `frames` must be at least 1, because cycle() divides by it without a check.
    // addCharacterRecipes meets this, as it builds a Beat only while f < a.frames.
    int frame, frames;
    // For one-shot animations: five frames give 0, 0.25, 0.5, 0.75 and 1, so the last frame shows
    // the finished pose. A single frame gives 0 instead of dividing by zero.
    float t() const { return frames > 1 ? float(frame) / float(frames - 1) : 0.f; } // 0..1 inclusive
    // Stops short of 1, because that pose is frame 0 of the next round. Four frames give 0, 0.25,
    // 0.5 and 0.75.
    float cycle() const { return float(frame) / float(frames); }                    // 0..1 for loops
    // Starts at 0 and swings between -1 and 1. Four frames give about 0, 1, 0 and -1.
    float wave() const { return std::sin(cycle() * 2 * kPi); }
    // Walk cycles sample the stride off its symmetric points, so no two frames repeat.
    float strideCycle() const { return cycle() + 0.25f / float(frames); }
    // Leg swing from -1 to 1. With four frames the shifted samples are about 0.38, 0.92, -0.38 and
    // -0.92; unshifted they would be 0, 1, 0 and -1, showing the legs-together pose twice.
    float stride() const { return std::sin(strideCycle() * 2 * kPi); }
    // Largest when the legs pass each other and smallest when they are furthest apart, so it peaks
    // twice per cycle. The painters multiply it by a negative y to lift the body at mid-step.
    float strideBob() const { return std::fabs(std::cos(strideCycle() * 2 * kPi)); }
};

// Whole-body placement: squash/stretch about the feet, then move, then tilt about `pivot`.
struct Body {
    // Parts drawn through the same Body stay joined, since each gets the same scale, shift and
    // tilt. Negative y in `move` goes up, because rows count from the top.
    float sx = 1, sy = 1;
    Vec2 move;
    float tilt = 0;
    Vec2 pivot{128, kGround};
    // The order matters. Scaling comes first and about the feet, so a squash keeps them on the
    // ground. The tilt then turns about `pivot + move`, so the pivot travels with the body: pivot
    // {128, 178} moved by {58, 22} turns about {186, 200}.
    template <class S> auto operator()(S s) const {
        Vec2 feet{128, kGround};
        return rotate(translate(scale(s, feet, sx, sy), move), pivot + move, tilt);
    }
};

// Returns the far end of the limb. Length 10 at 90 degrees ends 10 to the right at the same
// height, and -170 points almost straight up, slightly backwards.
Vec2 limb(Vec2 from, float length, float deg) { // 0 deg points down, positive swings forward
    float a = deg * kPi / 180.f;
    return {from.x + std::sin(a) * length, from.y + std::cos(a) * length};
}

// Draws an outlined shape; plain fill() is used for details without an outline. Later calls cover
// earlier ones, so the order of calls in a painter is its depth order.
template <class S, class P> void part(Canvas& cv, const S& s, const P& paint) {
    inkedFill(cv, s, paint, style::kInk, kInkW);
}

// Drawn in frame coordinates rather than through a Body, so the shadow stays on the ground while
// the figure bobs or tilts. Call it before the figure, or it will lie on top of the feet.
void groundShadow(Canvas& cv, float rx, float alpha) {
    fill(cv, ellipse({128, kGround + 2}, rx, rx * 0.22f), Color{0, 0, 0, alpha}, 5.f);
}

// ---- mage -------------------------------------------------------------------------------

struct MagePose {
    // Angles are in degrees. Arms and legs follow limb(), where 0 hangs down, but `staff` is
    // measured from straight up. The defaults are the pose for an animation name that magePose
    // does not match.
    Body body;
    float legBack = 0, legFront = 0, armBack = 10, armFront = 30, staff = 6;
    float orb = 0.5f; // glow strength
    bool hatOff = false;
    bool eyesClosed = false;
};

// Looping poses are computed from the wave or stride, while "attack" and "death" step through one
// table entry per frame.
MagePose magePose(std::string_view anim, Beat b) {
    MagePose p;
    if (anim == "idle") {
        float s = b.wave();
        // Width moves against height so the body seems to keep its volume: at s = 1 it is 0.98
        // high and 1.015 wide.
        p.body.sy = 1.f - 0.02f * s;
        p.body.sx = 1.f + 0.015f * s;
        p.armFront = 30 + 4 * s;
        p.orb = 0.45f + 0.2f * s;
    } else if (anim == "walk") {
        float s = b.stride();
        p.legFront = 28 * s;
        p.legBack = -28 * s;
        p.armBack = -18 * s;
        p.armFront = 28 + 8 * s;
        // The body is highest as the legs pass and lowest at full stride.
        p.body.move = {0, -5 * b.strideBob()};
        p.body.tilt = 3;
    } else if (anim == "attack") {
        // These tables share one index: frames 1 and 2 wind up with the arm raised behind, frame 3
        // strikes forward and frame 4 recovers. Change them together, or the arm, staff and lean
        // drift apart.
        static const float arm[] = {30, -150, -160, 80, 45};
        static const float staff[] = {6, -60, -70, 70, 25};
        static const float lean[] = {0, -6, -8, 8, 2};
        static const float orb[] = {0.5f, 0.8f, 1.f, 1.3f, 0.6f};
        // Holds the last pose if the animation has more than five frames, and keeps the index
        // inside the tables.
        int i = std::min(b.frame, 4);
        p.armFront = arm[i];
        p.staff = staff[i];
        p.body.tilt = lean[i];
        p.orb = orb[i];
        p.armBack = i == 3 ? -40 : 15;
        p.legFront = i >= 3 ? 18 : 0;
        p.legBack = i >= 3 ? -10 : 0;
    } else if (anim == "death") {
        static const float tilt[] = {0, -12, -40, -72, -88};
        int i = std::min(b.frame, 4);
        float k = float(i) / 4.f;
        // Turns the fall about a point near the hip (y 182) instead of the feet, while `move`
        // carries the body down and sideways.
        p.body.pivot = {128, 178};
        p.body.tilt = tilt[i];
        p.body.move = {58 * k, 22 * k};
        p.armFront = 30 - 120 * k;
        p.armBack = -50 * k;
        p.legFront = 20 * k;
        p.staff = 20 + 40 * k;
        p.eyesClosed = i >= 1;
        p.orb = 0.5f * (1 - k);
    } else if (anim == "win") {
        float s = b.wave();
        // Only the positive half of the wave lifts the mage. In the other half he stays on the
        // ground and squashes: at s = -1 the height is 0.96 and the width 1.03, while at s = 1 he
        // is 10 pixels up and stretched.
        p.body.move = {0, -10 * std::max(0.f, s)};
        p.body.sy = 1.f + 0.04f * s;
        p.body.sx = 1.f - 0.03f * s;
        p.armFront = -170;
        p.staff = -5;
        p.armBack = -120 + 20 * s;
        p.legFront = 10 * std::max(0.f, s);
        p.legBack = -10 * std::max(0.f, s);
        p.orb = 1.f + 0.3f * s;
    }
    return p;
}

// Paints from back to front: shadow, back leg and arm, robe, front leg, head, hat, staff, then the
// front arm. Moving a step changes what covers what.
void paintMage(Canvas& cv, std::string_view anim, Beat b) {
    MagePose p = magePose(anim, b);
    const Body& X = p.body;
    const Color robe = rgb(92, 74, 206), robeDark = rgb(52, 38, 136), trim = style::kGold;
    const Color skin = style::kSkin, boot = rgb(96, 60, 40);
    groundShadow(cv, anim == "death" ? 70.f : 44.f, 0.3f);

    Vec2 hip{128, 182};
    // `shade` also picks the side: below 1 the leg hangs 8 pixels left of the hip, otherwise 8
    // pixels right. Brightening the back leg to 1 would therefore move it onto the front one.
    auto leg = [&](float deg, float shade) {
        Vec2 knee = limb({hip.x + (shade < 1 ? -8.f : 8.f), hip.y}, 46, deg);
        Vec2 top{hip.x + (shade < 1 ? -8.f : 8.f), hip.y};
        part(cv, X(segment(top, knee, 9)), solid(shadeOf(rgb(70, 56, 110), shade)));
        part(cv, X(ellipse({knee.x + 5, knee.y + 2}, 13, 7)), solid(shadeOf(boot, shade)));
    };
    leg(p.legBack, 0.8f);

    Vec2 shBack{116, 128}, shFront{142, 130};
    // The front hand's position is also worked out separately for the staff, with the same
    // shoulder, angle and length of 38. Change the length here and the staff leaves the hand.
    auto arm = [&](Vec2 sh, float deg, float shade) {
        Vec2 hand = limb(sh, 38, deg);
        part(cv, X(segment(sh, hand, 9, 8)), solid(shadeOf(robe, shade)));
        part(cv, X(circle(hand, 7.5f)), solid(shadeOf(skin, shade)));
        return hand;
    };
    arm(shBack, p.armBack, 0.75f);

    // robe
    auto robeShape =
        polygon(chaikin({{112, 116}, {146, 116}, {156, 150}, {166, 204}, {90, 204}, {100, 150}}, 2));
    part(cv, X(robeShape), lit({118, 120}, 110, robe));
    // The hem band reaches below the robe and is cut to its outline, so it follows the robe's
    // slanted sides.
    fill(cv, X(intersect(robeShape, rect(0, 194, 256, 210))), trim);
    fill(cv, X(rect(104, 158, 154, 166, 3)), trim);
    fill(cv, X(roundBox({129, 162}, 6, 6, 2, 45)), rgb(120, 230, 255));
    leg(p.legFront, 1.f);
    (void)robeDark;

    // head
    Vec2 head{132, 96};
    part(cv, X(circle(head, 25)), lit({124, 86}, 44, skin));
    fill(cv, X(ellipse({149, 106}, 6, 4)), rgb(255, 150, 150, 140));
    fill(cv, X(circle({156, 100}, 4)), shadeOf(skin, 0.85f));
    if (p.eyesClosed) {
        fill(cv, X(segment({137, 97}, {143, 97}, 1.6f)), style::kInk);
        fill(cv, X(segment({147, 97}, {153, 97}, 1.6f)), style::kInk);
    } else {
        fill(cv, X(ellipse({140, 96}, 3.4f, 4.6f)), style::kInk);
        fill(cv, X(ellipse({151, 96}, 3.4f, 4.6f)), style::kInk);
        fill(cv, X(circle({141, 94.5f}, 1.3f)), Color::white());
        fill(cv, X(circle({152, 94.5f}, 1.3f)), Color::white());
    }
    // a small smile
    fill(cv, X(intersect(ring(circle({147, 104}, 6), 2.f), rect(140, 106, 156, 112))), style::kInk);
    part(cv, X(ellipse({110, 100}, 9, 14, 10)), solid(rgb(240, 240, 250))); // hair tuft under the hat

    // hat (falls off in the death animation)
    Body H = X;
    if (p.hatOff) { // lying on the ground behind the mage
        H = Body{};
        H.pivot = {130, 78};
        H.move = {-66, 146};
        H.tilt = -18;
    }
    auto cone =
        polygon(chaikin({{100, 78}, {160, 78}, {138, 50}, {126, 26}, {104, 10}, {112, 34}, {112, 56}}, 2));
    part(cv, H(cone), lit({118, 30}, 80, robe));
    part(cv, H(ellipse({130, 78}, 42, 9)), solid(shadeOf(robe, 0.85f)));
    fill(cv, H(intersect(cone, rect(0, 64, 256, 76))), trim);
    // Ten points around the centre alternate between radius 7 and 3, giving a five-pointed star.
    // The angle is rounded to its step number because a float division may land just under a whole
    // number, and truncating would then swap a tip for a notch.
    auto star = polygon(radialCurve(
        {128, 48}, 10, [](float a) { return int(std::lround(a / (kPi / 5))) % 2 == 0 ? 7.f : 3.f; }));
    fill(cv, H(star), shadeOf(trim, 1.2f));

    // front arm with the staff
    Vec2 hand = limb(shFront, 38, p.armFront);
    float sa = p.staff * kPi / 180.f;
    // Unit vector along the staff, with 0 degrees straight up: 0 gives {0, -1} and 90 gives {1,
    // 0}. This is the reverse of limb(), where 0 points down.
    Vec2 dir{std::sin(sa), -std::cos(sa)};
    // The hand grips the staff 74 pixels from its top and 46 from its bottom, so the length is 120
    // at any angle.
    Vec2 top = hand + dir * 74, bottom = hand - dir * 46;
    part(cv, X(segment(bottom, top, 4.5f, 5.5f)), solid(rgb(140, 90, 54)));
    float orb = std::max(0.f, p.orb);
    // Strength drives both opacity and size. At the attack's peak of 1.3 the alpha is int(0.78 *
    // 255) = 198 and the size 36.2; the cap keeps alpha within 255 for stronger values. At 0, the
    // end of the death, the glow is transparent but the ball is still drawn.
    glow(cv, X(circle(top + dir * 8, 8)), rgb(120, 230, 255, int(std::min(1.f, orb * 0.6f) * 255)),
         18 + 14 * orb, true);
    part(cv, X(circle(top + dir * 8, 10)),
         radial(top + dir * 8 + Vec2{-3, -3}, 13, rgb(230, 255, 255), rgb(60, 170, 240)));
    // Drawn after the staff so that the hand closes over it.
    arm(shFront, p.armFront, 1.f);
}

// ---- slime ------------------------------------------------------------------------------

void paintSlime(Canvas& cv, std::string_view anim, Beat b) {
    float sx = 1, sy = 1, lift = 0, lean = 0, melt = 0;
    bool angry = false;
    if (anim == "idle") {
        float s = b.wave();
        sx = 1 + 0.05f * s;
        sy = 1 - 0.05f * s;
    } else if (anim == "walk") {
        // a hop: squash, spring up stretched, land squashed
        static const float sxs[] = {1.15f, 0.9f, 0.88f, 0.95f, 1.05f, 1.18f};
        static const float sys[] = {0.85f, 1.12f, 1.12f, 1.02f, 0.96f, 0.84f};
        static const float lifts[] = {0, 14, 30, 34, 20, 2};
        // The hop repeats every six frames, unlike the one-shot tables, which hold their last
        // entry.
        int i = b.frame % 6;
        sx = sxs[i];
        sy = sys[i];
        lift = lifts[i];
    } else if (anim == "attack") {
        static const float sxs[] = {1.1f, 1.25f, 0.8f, 0.85f, 1.05f};
        static const float sys[] = {0.9f, 0.78f, 1.15f, 1.1f, 0.97f};
        static const float leans[] = {0, -8, 22, 16, 4};
        int i = std::min(b.frame, 4);
        sx = sxs[i];
        sy = sys[i];
        lean = leans[i];
        angry = true;
    } else if (anim == "death") {
        // Flattens the slime to a puddle: at k = 1 it is 1.6 times as wide and a quarter as high.
        float k = b.t();
        sx = 1 + 0.6f * k;
        sy = 1 - 0.75f * k;
        melt = k;
    }
    Color body = rgb(110, 214, 96), dark = rgb(44, 140, 64);
    // The shadow shrinks as the slime rises. At the top of the hop, lift 34 and sx 0.95, the
    // factor is about 0.72 and the half-width about 41 instead of 60. The lift is not applied to
    // its position, so it stays on the ground.
    fill(cv, ellipse({128, kGround + 2}, 60 * sx * (1 - lift / 120), 13 * (1 - lift / 120)),
         Color{0, 0, 0, 0.3f}, 5.f);
    Body X;
    X.sx = sx;
    X.sy = sy;
    // A lean also shifts the body: 22 degrees in the attack moves it 17.6 pixels forward as well
    // as tilting it.
    X.move = {lean * 0.8f, -lift};
    X.tilt = lean;
    // The ellipse reaches down to y 246, so it is cut at the ground to give a flat base. The
    // rounded box fills out the lower corners.
    auto blob = unite(intersect(ellipse({128, 190}, 62, 56), rect(0, 0, 256, kGround)),
                      rect(70, 200, 186, kGround, 20));
    // The smooth union blends the top bump into the body, so there is no crease and no ink line
    // between them.
    auto shape = X(smoothUnite(blob, circle({128, 150}, 26), 20.f));
    // Darkens the lower body on top of the lighting. The mix starts at y 200 and reaches half at
    // 240; at the ground, y 232, it is 0.8 * 0.5 = 0.4.
    part(cv, shape, [&](float x, float y) {
        Color c = lit({108, 146}, 110, body)(x, y);
        return mix(c, dark, std::clamp((y - 200) / 40.f, 0.f, 1.f) * 0.5f);
    });
    fill(cv, X(ellipse({106, 156}, 13, 8, -30)), Color{1, 1, 1, 0.6f});
    fill(cv, X(circle({96, 172}, 4)), Color{1, 1, 1, 0.5f});
    // The open eyes sink and shrink as the slime melts, then turn into crosses. With five death
    // frames the crosses start at frame 3, where melt is 0.75.
    if (melt < 0.7f) {
        float eo = melt * 10;
        for (float ex : {138.f, 164.f}) {
            fill(cv, X(ellipse({ex, 176 + eo}, 9, 12 - melt * 8)), Color::white());
            fill(cv, X(ellipse({ex + 3, 178 + eo}, 5, 7 - melt * 4)), style::kInk);
            fill(cv, X(circle({ex + 4.5f, 174 + eo}, 1.8f)), Color::white());
        }
        if (angry)
            for (float ex : {138.f, 164.f})
                fill(cv,
                     X(segment({ex - 10, 160 + (ex < 150 ? -2.f : 4.f)},
                               {ex + 9, 160 + (ex < 150 ? 4.f : -2.f)}, 2.4f)),
                     style::kInk);
        // Clipping a ring to its lower part leaves a curved smile.
        fill(cv, X(intersect(ring(circle({152, 188}, 8), 2.5f), rect(140, 190, 166, 200))), style::kInk);
    } else {
        for (float ex : {140.f, 162.f}) {
            fill(cv, X(segment({ex - 5, 180}, {ex + 5, 188}, 2)), style::kInk);
            fill(cv, X(segment({ex - 5, 188}, {ex + 5, 180}, 2)), style::kInk);
        }
    }
    // Must come after the drawing, since it acts on the whole canvas, shadow included. The squared
    // term fades slowly at first and ends at a factor of 0.5.
    if (melt > 0) cv.fade(1 - 0.5f * melt * melt);
}

// ---- skeleton ---------------------------------------------------------------------------

struct BonePose {
    Body body;
    float legBack = 0, legFront = 0, armBack = 10, armFront = 20, sword = 30;
    // Runs from 0 to 1 over the death and stays 0 in the other animations, which leaves the drop,
    // eye and fade steps below without effect.
    float collapse = 0; // death: parts drop to the ground
};

void paintSkeleton(Canvas& cv, std::string_view anim, Beat b) {
    BonePose p;
    if (anim == "idle") {
        float s = b.wave();
        p.body.move = {0, 2 * s};
        p.armFront = 25 + 5 * s;
        p.armBack = 8 - 4 * s;
    } else if (anim == "walk") {
        float s = b.stride();
        p.legFront = 30 * s;
        p.legBack = -30 * s;
        p.armBack = -25 * s;
        p.armFront = 30 + 10 * s;
        p.body.move = {0, -4 * b.strideBob()};
        p.body.tilt = 4;
    } else if (anim == "attack") {
        static const float arm[] = {20, -140, -170, -40, 10};
        static const float sword[] = {30, -80, -120, 60, 40};
        static const float lean[] = {0, -8, -10, 12, 4};
        int i = std::min(b.frame, 4);
        p.armFront = arm[i];
        p.sword = sword[i];
        p.body.tilt = lean[i];
        p.legFront = i >= 3 ? 22 : 0;
    } else if (anim == "death") {
        p.collapse = b.t();
    }
    const Color bone = rgb(238, 232, 214);
    const float c = p.collapse;
    // `y` is the height of a group of parts, which falls to y 222. The fall is finished at c =
    // 0.71 and squared so that it speeds up: at c = 0.5 it is 0.7 * 0.7 = 0.49, so the skull (y
    // 92) has dropped about 64 of its 130 pixels. Groups above y 160 drift right and those below
    // drift left.
    auto drop = [&](float y, float maxRot) { // per-part fall for the collapse
        Body d = p.body;
        float fall = std::min(c * 1.4f, 1.f);
        d.move = d.move + Vec2{(y - 160) * -0.1f * c, (kGround - 10 - y) * fall * fall};
        d.tilt = maxRot * c;
        d.pivot = {128, y};
        return d;
    };
    groundShadow(cv, 40 + 30 * c, 0.3f);
    // Three groups fall separately: L holds the legs and pelvis, T the spine, ribs, arms and
    // sword, and Hd the skull. A new bone must be drawn through the group it hangs on, or it will
    // separate from it in the collapse.
    Body L = drop(205, 40), T = drop(150, -70), Hd = drop(92, 120);
    Vec2 hip{128, 180};
    // The thigh takes 0.6 of the angle and the shin all of it, so the knee bends with the swing:
    // 30 degrees gives 18 and 30. A straight leg ends at y 230, just above the ground line.
    auto leg = [&](float deg, float shade, float dx) {
        Vec2 top{hip.x + dx, hip.y};
        Vec2 knee = limb(top, 26, deg * 0.6f);
        Vec2 foot = limb(knee, 24, deg);
        Color col = shadeOf(bone, shade);
        // United first so that the bones and knee share one outline; drawn apart, ink lines would
        // cross the joint.
        part(cv, L(unite(segment(top, knee, 4.5f), segment(knee, foot, 4.f), circle(knee, 6))), solid(col));
        part(cv, L(ellipse({foot.x + 6, foot.y + 2}, 11, 5.5f)), solid(col));
    };
    // The sword's hand is computed separately with the same lengths, 24 and 22, and the same 0.8
    // elbow factor. Keep both in step.
    auto arm = [&](Vec2 sh, float deg, float shade) {
        Vec2 elbow = limb(sh, 24, deg * 0.8f);
        Vec2 hand = limb(elbow, 22, deg);
        Color col = shadeOf(bone, shade);
        part(cv, T(unite(segment(sh, elbow, 4.f), segment(elbow, hand, 3.5f), circle(elbow, 5.5f))),
             solid(col));
        part(cv, T(circle(hand, 6)), solid(col));
        return hand;
    };
    leg(p.legBack, 0.8f, -8);
    arm({116, 124}, p.armBack, 0.78f);
    // spine, ribs and pelvis
    part(cv, T(segment({128, 120}, {128, 178}, 4.5f)), solid(bone));
    // Four ribs, 11 pixels apart, narrowing from a half-width of 20 to 12.5. Each is a ring cut at
    // its centre line, which leaves an upward arch.
    for (int i = 0; i < 4; ++i) {
        float y = 130 + float(i) * 11;
        float half = 20 - float(i) * 2.5f;
        part(cv, T(intersect(ring(ellipse({128, y + 6}, half, 9), 5.f), rect(0, 0, 256, y + 6))),
             solid(bone));
    }
    part(cv, L(polygon(chaikin({{110, 172}, {146, 172}, {142, 190}, {128, 184}, {114, 190}}, 2))),
         solid(bone));
    leg(p.legFront, 1.f, 8);
    // skull
    part(cv, Hd(unite(circle({132, 92}, 24), rect(116, 98, 148, 122, 6))), lit({124, 82}, 50, bone));
    fill(cv, Hd(ellipse({138, 92}, 7, 8)), style::kInk);
    fill(cv, Hd(ellipse({154, 92}, 6, 8)), style::kInk);
    // The glow in the sockets goes out halfway through the collapse.
    if (c < 0.5f) {
        glow(cv, Hd(circle({139, 93}, 2)), rgb(255, 70, 50, 220), 7, true);
        glow(cv, Hd(circle({155, 93}, 2)), rgb(255, 70, 50, 220), 7, true);
    }
    fill(cv, Hd(polygon({{146, 102}, {150, 108}, {142, 108}})), style::kInk);
    for (int i = 0; i < 4; ++i)
        fill(cv, Hd(rect(126 + float(i) * 6.5f, 113, 129 + float(i) * 6.5f, 121, 1)), shadeOf(bone, 0.55f));
    // sword in the front hand
    Vec2 hand = limb(limb({140, 126}, 24, p.armFront * 0.8f), 22, p.armFront);
    float sa = p.sword * kPi / 180.f;
    Vec2 dir{std::sin(sa), -std::cos(sa)};
    Vec2 tip = hand + dir * 80;
    // `dir` turned by a quarter, used for widths across the sword. For a sword pointing up, {0,
    // -1}, it is {1, 0}.
    Vec2 perp{-dir.y, dir.x};
    // The blade starts 10 pixels past the hand, narrows from 10 pixels wide to 6 at distance 80,
    // and comes to a point at 88.
    auto blade = polygon({hand + dir * 10 + perp * 5, tip + perp * 3, tip + dir * 8, tip - perp * 3,
                          hand + dir * 10 - perp * 5});
    part(cv, T(blade), linear(hand - perp * 6, hand + perp * 6, rgb(200, 200, 190), rgb(140, 120, 100)));
    part(cv, T(segment(hand + perp * 12 + dir * 8, hand - perp * 12 + dir * 8, 3.5f)),
         solid(rgb(120, 80, 50)));
    arm({140, 126}, p.armFront, 1.f);
    // Fades only in the last quarter, after the parts have landed, down to a factor of 0.6.
    if (c > 0.75f) cv.fade(1 - (c - 0.75f) * 1.6f);
}

// ---- brute ------------------------------------------------------------------------------

struct BrutePose {
    Body body;
    float legBack = 0, legFront = 0, armBack = 10, armFront = 10, club = 40;
    // Set from the second death frame on; it widens the shadow to suit the lying body.
    bool down = false;
};

void paintBrute(Canvas& cv, std::string_view anim, Beat b) {
    BrutePose p;
    if (anim == "idle") {
        float s = b.wave();
        p.body.sy = 1 - 0.025f * s;
        p.body.sx = 1 + 0.02f * s;
        p.armFront = 12 + 3 * s;
    } else if (anim == "walk") {
        float s = b.stride();
        p.legFront = 22 * s;
        p.legBack = -22 * s;
        p.armBack = -14 * s;
        p.armFront = 14 + 8 * s;
        p.body.move = {0, -6 * b.strideBob()};
        // Squashes by up to 3% at full stride, when the weight lands, and returns to full height
        // as the legs pass.
        p.body.sy = 1 - 0.03f * (1 - b.strideBob());
    } else if (anim == "attack") {
        static const float arm[] = {10, -150, -175, -40, 0};
        static const float club[] = {40, -70, -100, 80, 60};
        static const float lean[] = {0, -8, -12, 14, 5};
        static const float sq[] = {1, 1.04f, 1.06f, 0.92f, 0.98f};
        int i = std::min(b.frame, 4);
        p.armFront = arm[i];
        // The back arm goes up with the front one in the two wind-up frames, so the swing reads as
        // two-handed.
        p.armBack = i >= 1 && i <= 2 ? -120 : 10;
        p.club = club[i];
        p.body.tilt = lean[i];
        p.body.sy = sq[i];
        // Width mirrors height around 1: the strike's 0.92 gives 1.08, and the stretched wind-up's
        // 1.06 gives 0.94.
        p.body.sx = 2 - sq[i];
    } else if (anim == "death") {
        static const float tilt[] = {0, -10, -35, -65, -86};
        int i = std::min(b.frame, 4);
        float k = float(i) / 4.f;
        p.body.pivot = {128, 190};
        p.body.tilt = tilt[i];
        p.body.move = {40 * k, 26 * k};
        p.armFront = -60 * k;
        p.armBack = -80 * k;
        p.club = 40 + 80 * k;
        p.down = i >= 1;
    }
    const Color skin = rgb(128, 168, 92), leather = rgb(130, 82, 52);
    const Body& X = p.body;
    groundShadow(cv, p.down ? 80.f : 58.f, 0.32f);
    Vec2 hip{128, 186};
    auto leg = [&](float deg, float shade, float dx) {
        Vec2 top{hip.x + dx, hip.y};
        Vec2 foot = limb(top, 40, deg);
        part(cv, X(segment(top, foot, 15, 13)), solid(shadeOf(rgb(90, 70, 60), shade)));
        part(cv, X(ellipse({foot.x + 8, foot.y + 4}, 19, 9)), solid(shadeOf(rgb(70, 50, 40), shade)));
    };
    auto arm = [&](Vec2 sh, float deg, float shade) {
        Vec2 hand = limb(sh, 52, deg);
        part(cv, X(segment(sh, hand, 17, 13)), lit(sh + Vec2{-6, -6}, 60, shadeOf(skin, shade)));
        part(cv, X(circle(hand, 13)), solid(shadeOf(skin, shade)));
        return hand;
    };
    leg(p.legBack, 0.8f, -14);
    arm({104, 112}, p.armBack, 0.75f);
    // belly and chest
    auto torso = unite(ellipse({128, 146}, 50, 54), rect(84, 104, 172, 150, 30));
    part(cv, X(torso), lit({112, 116}, 120, skin));
    // The belt is cut to the torso grown by one pixel, so it follows the belly and slightly
    // overlaps its edge.
    part(cv, X(intersect(rect(60, 170, 200, 190), grow(torso, 1))), solid(leather));
    fill(cv, X(rect(118, 170, 138, 190, 3)), style::kGold);
    fill(cv, X(segment({96, 112}, {156, 176}, 6)), shadeOf(leather, 0.9f));
    leg(p.legFront, 1.f, 14);
    // head sunk between the shoulders
    Vec2 head{142, 92};
    part(cv, X(unite(circle(head, 24), rect(124, 86, 166, 116, 10))), lit({134, 80}, 50, skin));
    fill(cv, X(segment({138, 84}, {158, 90}, 3)), style::kInk); // heavy brow
    fill(cv, X(ellipse({152, 93}, 3.5f, 3.8f)), style::kInk);
    fill(cv, X(circle({153, 92}, 1.2f)), Color::white());
    for (float tx : {146.f, 160.f})
        part(cv, X(polygon({{tx - 3, 110}, {tx + 3, 110}, {tx + 1, 98}})), solid(rgb(250, 246, 226)));
    part(cv, X(ellipse({124, 86}, 6, 8)), solid(shadeOf(skin, 0.9f))); // ear
    // club in the front hand
    Vec2 hand = limb({150, 116}, 52, p.armFront);
    // Like the other weapons, the club is measured from straight up, so 90 degrees points right.
    float ca = p.club * kPi / 180.f;
    Vec2 dir{std::sin(ca), -std::cos(ca)};
    Vec2 end = hand + dir * 82;
    part(cv, X(segment(hand - dir * 12, end, 6, 15)), lit(end, 80, rgb(150, 100, 60)));
    // Spikes at fractions of the club's 82-pixel reach, on one side only. Each stands on an
    // 8-pixel base along the club, and its tip is 8 pixels further out.
    for (float k : {0.6f, 0.8f, 0.95f}) {
        Vec2 q = hand + dir * (82 * k);
        Vec2 perp{-dir.y, dir.x};
        part(cv, X(polygon({q + perp * 10, q + perp * 18 + dir * 4, q + perp * 10 + dir * 8})),
             solid(rgb(220, 220, 210)));
    }
    // Drawn over the handle, and from the same shoulder and angle as the club's hand; the arm
    // length of 52 must match too.
    arm({150, 116}, p.armFront, 1.f);
}

// ---- bat ----------------------------------------------------------------------------------

void paintBat(Canvas& cv, std::string_view anim, Beat b) {
    // It flies: the body hovers over its shadow; the wings flap by the frame.
    float hover = 120, flap = b.wave(), lean = 0, fall = 0;
    bool mouthOpen = false;
    if (anim == "idle") {
        // `hover` is the y of the body's centre, so adding to it lowers the bat. The attack's -10
        // is a short climb before the 34-pixel dive.
        hover += 6 * b.wave();
        flap = 0.6f * b.wave();
    } else if (anim == "walk") {
        hover += 10 * b.stride();
        flap = b.stride();
    } else if (anim == "attack") {
        static const float dives[] = {0, -10, 34, 26, 6};
        static const float flaps[] = {0.2f, 1.f, -0.9f, -0.6f, 0.3f};
        int i = std::min(b.frame, 4);
        hover += dives[i];
        lean = dives[i] * 0.6f;
        flap = flaps[i];
        mouthOpen = i >= 2 && i <= 3;
    } else if (anim == "death") {
        fall = b.t();
        // Moves from the starting 120 to 196 at the end. The body's half-height is 34, so it comes
        // to rest at y 230, just above the ground line.
        hover += (kGround - 36 - hover) * fall;
        flap = -0.9f;
        lean = 80 * fall;
    }
    // The shadow grows as the bat comes down: about 0.57 at hover 120 and 0.86 when it lies at
    // 196.
    const float shadow = 1 - (kGround - hover) / 260;
    fill(cv, ellipse({128, kGround + 2}, 44 * shadow, 9 * shadow), Color{0, 0, 0, 0.28f}, 5.f);
    Body X;
    // The shapes are drawn around y 150, so this shifts them to the hover height: 120 gives -30.
    // The tilt pivots on the body's centre, not on the ground as in a default Body.
    X.move = {lean * 0.5f, hover - 150};
    X.tilt = lean;
    X.pivot = {128, 150};
    Color fur = rgb(96, 70, 130), wing = rgb(70, 48, 100), inner = rgb(150, 110, 170);
    // wings: a fan of three fingers from the shoulder, raised or lowered by the flap
    for (int side : {-1, 1}) {
        Vec2 shoulder{128.f + float(side) * 18, 140};
        // The tip moves the full distance, the middle finger 0.6 of it and the lowest 0.3, so the
        // wing bends. A flap of 1 puts the tip at y 80, and -1 puts it at 156.
        float up = flap * 38;
        Vec2 tip{128.f + float(side) * 96, 118 - up};
        Vec2 mid{128.f + float(side) * 70, 160 - up * 0.6f};
        Vec2 low{128.f + float(side) * 40, 172 - up * 0.3f};
        // The extra points between the fingers give the trailing edge its notches. The wings are
        // painted before the body, which hides where they join.
        auto membrane = polygon({shoulder,
                                 tip,
                                 {tip.x - float(side) * 10, tip.y + 26},
                                 mid,
                                 {mid.x - float(side) * 8, mid.y + 14},
                                 low});
        part(cv, X(membrane), lit(shoulder + Vec2{0, -20}, 110, side < 0 ? shadeOf(wing, 0.8f) : wing));
        fill(cv, X(segment(shoulder, tip, 2.5f)), shadeOf(wing, 0.6f));
        fill(cv, X(segment(shoulder, mid, 2.f)), shadeOf(wing, 0.6f));
    }
    // body, ears, face
    part(cv, X(ellipse({128, 150}, 30, 34)), lit({116, 134}, 60, fur));
    for (int side : {-1, 1})
        part(cv,
             X(polygon({{128.f + float(side) * 8, 124},
                        {128.f + float(side) * 26, 96},
                        {128.f + float(side) * 28, 130}})),
             solid(fur));
    fill(cv, X(ellipse({128, 160}, 16, 14)), inner);
    for (int side : {-1, 1}) {
        // The extra 4 pixels push both eyes to the right, so the face looks the way the bat is
        // heading.
        Vec2 eye{128.f + float(side) * 11 + 4, 142};
        if (fall < 0.6f) {
            fill(cv, X(ellipse(eye, 6, 7)), rgb(255, 70, 60));
            fill(cv, X(circle(eye + Vec2{1.5f, -1.5f}, 1.8f)), Color::white());
        } else {
            fill(cv, X(segment(eye - Vec2{4, 4}, eye + Vec2{4, 4}, 1.6f)), style::kInk);
            fill(cv, X(segment(eye + Vec2{-4, 4}, eye + Vec2{4, -4}, 1.6f)), style::kInk);
        }
    }
    if (mouthOpen) fill(cv, X(ellipse({132, 164}, 8, 6)), rgb(90, 20, 30));
    for (float fx : {124.f, 138.f})
        part(cv, X(polygon({{fx - 3, 160}, {fx + 3, 160}, {fx, 169}})), solid(Color::white()));
    if (fall > 0) cv.fade(1 - 0.45f * fall * fall);
}

// ---- mushroom -----------------------------------------------------------------------------

void paintShroom(Canvas& cv, std::string_view anim, Beat b) {
    float sx = 1, sy = 1, lean = 0, stepBack = 0, stepFront = 0, capDrop = 0;
    bool angry = false;
    if (anim == "idle") {
        sy = 1 - 0.03f * b.wave();
        sx = 1 + 0.03f * b.wave();
    } else if (anim == "walk") {
        stepFront = 10 * b.stride();
        // The feet slide in opposite directions, up to 10 pixels each.
        stepBack = -stepFront;
        sy = 1 - 0.04f * b.strideBob();
        lean = 4 * b.stride();
    } else if (anim == "attack") {
        static const float leans[] = {0, -12, 26, 20, 5};
        int i = std::min(b.frame, 4);
        lean = leans[i];
        angry = true;
    } else if (anim == "death") {
        capDrop = b.t();
        sy = 1 - 0.35f * capDrop;
        sx = 1 + 0.2f * capDrop;
    }
    groundShadow(cv, 52, 0.3f);
    Body X;
    X.sx = sx;
    X.sy = sy;
    X.tilt = lean;
    X.move = {lean * 0.4f, 0};
    Color stem = rgb(240, 226, 196), cap = rgb(200, 56, 48), spot = rgb(252, 244, 228);
    // feet
    for (auto [dx, step] : {std::pair{-16.f, stepBack}, std::pair{16.f, stepFront}})
        part(cv, X(ellipse({128 + dx + step, kGround - 6}, 14, 8)), solid(shadeOf(stem, 0.75f)));
    // stem with the face
    part(cv, X(roundBox({128, 184}, 30, 40, 16)), lit({116, 170}, 80, stem));
    for (float ex : {122.f, 142.f}) {
        if (capDrop < 0.6f) {
            fill(cv, X(ellipse({ex, 180}, 5, 7)), style::kInk);
            fill(cv, X(circle({ex + 1.5f, 177}, 1.6f)), Color::white());
        } else {
            fill(cv, X(segment({ex - 4, 176}, {ex + 4, 184}, 1.6f)), style::kInk);
            fill(cv, X(segment({ex - 4, 184}, {ex + 4, 176}, 1.6f)), style::kInk);
        }
        // The brows slope down towards each other; `ex < 130` tells the left eye from the right.
        if (angry)
            fill(cv,
                 X(segment({ex - 7, 168 + (ex < 130 ? -2.f : 3.f)}, {ex + 6, 168 + (ex < 130 ? 3.f : -2.f)},
                           2.f)),
                 style::kInk);
    }
    fill(cv, X(intersect(ring(circle({132, 196}, 7), 2.2f), rect(120, 198, 146, 206))), style::kInk);
    // cap: a dome with spots; in death it slides off to the ground behind
    Body C = X;
    // The cap starts from the body's placement, so it follows each squash and lean while capDrop
    // is 0. At the end of the death it is 40 pixels back, 60 down and turned by a further -50
    // degrees.
    C.move = C.move + Vec2{-40 * capDrop, 60 * capDrop};
    C.tilt = X.tilt - 50 * capDrop;
    // The ellipse is cut at y 150 for a flat underside, and the rounded box then adds the rim. The
    // cap is painted after the stem to cover its top.
    auto dome = intersect(ellipse({128, 146}, 66, 50), rect(0, 0, 256, 150));
    auto capShape = C(unite(dome, roundBox({128, 148}, 66, 6, 6)));
    part(cv, capShape, lit({104, 108}, 110, cap));
    for (auto [c, r] : {std::pair{Vec2{104, 122}, 11.f}, std::pair{Vec2{142, 110}, 9.f},
                        std::pair{Vec2{164, 132}, 7.f}, std::pair{Vec2{84, 140}, 6.f}})
        fill(cv, C(circle(c, r)), spot);
    if (capDrop > 0) cv.fade(1 - 0.5f * capDrop * capDrop);
}

using Painter = void (*)(Canvas&, std::string_view, Beat);

} // namespace

// Appends one recipe per frame to `out`, in the order of artKitAnimations(). Nothing is painted
// here. Listed models missing from the table below, such as the effects, are skipped.
void addCharacterRecipes(std::vector<SpriteRecipe>& out) {
    struct Model {
        const char* name;
        Painter paint;
        bool mirrored;
    };
    // Names must match SpriteAnimationInfo::model exactly, or that model gets no recipes here.
    static const Model models[] = {{"mage", paintMage, false},
                                   {"enemy_slime", paintSlime, true},
                                   {"enemy_skeleton", paintSkeleton, true},
                                   {"enemy_brute", paintBrute, true},
                                   {"enemy_bat", paintBat, true},
                                   {"enemy_shroom", paintShroom, true}};
    for (const auto& a : artKitAnimations()) {
        for (const auto& m : models) {
            // The string_view makes this compare text; two `const char*` would compare addresses.
            if (std::string_view(a.model) != m.name) continue;
            for (int f = 0; f < a.frames; ++f) {
                SpriteRecipe r;
                r.name = frameSpriteName(a.model, a.animation, f);
                r.width = r.height = kFrame;
                // kGround counts from the top and pivots from the bottom, hence the subtraction: 1
                // - 232/256 = 0.09375, or 24 pixels above the lower edge.
                r.pivot = {0.5f, 1.f - kGround / float(kFrame)};
                // Enemy animations carry the game's names ("Front_Walk"); painters know poses.
                std::string anim = a.animation;
                // "Front_Walk" becomes "walk", while the mage's "walk" passes unchanged. The
                // sprite name was built earlier from the original spelling, so lookups still use
                // "Front_Walk".
                if (anim.starts_with("Front_")) {
                    anim = anim.substr(6);
                    // The cast matters because std::tolower is undefined for negative values,
                    // which a plain char can hold.
                    for (char& ch : anim)
                        ch = char(std::tolower(static_cast<unsigned char>(ch)));
                }
                Beat beat{f, a.frames};
                Painter paint = m.paint;
                bool mirrored = m.mirrored;
                // Captures copies, because painting can happen long after this loop has ended and
                // references to its locals would dangle. `anim` is held as a std::string so that
                // the view handed to the painter has text behind it.
                r.paint = [paint, anim, beat, mirrored](Canvas& cv) {
                    paint(cv, anim, beat);
                    // Flips after painting, so the painters can draw everyone facing right and the
                    // shadow turns with the figure.
                    if (mirrored) cv.flipX();
                };
                out.push_back(std::move(r));
            }
        }
    }
}

} // namespace content::art
