/*
 * Maps a transform's local rectangle to the screen and tests points against the result, both using
 * the same unrotated rectangle, pivot and angle.
 */
#include "engine/render/screen_quad.h"

#include "engine/core/transform.h"

namespace engine {

bool ScreenQuad::contains(Vec2 p) const {
    if (rotation != 0) {
        // Turn the point back by the quad's rotation so the axis-aligned test applies.
        float rad = -rotation * mathf::kDegToRad;
        float c = std::cos(rad), s = std::sin(rad);
        Vec2 d = p - pivot;
        p = pivot + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
    }
    return dest.contains(p);
}

ScreenQuad screenQuadOf(const Transform& t, Rect local, const WorldToScreen& view, bool* mirroredX,
                        bool* mirroredY) {
    Vec3 pos = t.position();
    Vec3 s = t.lossyScale();
    float x0 = local.x * s.x, x1 = (local.x + local.width) * s.x;
    float y0 = local.y * s.y, y1 = (local.y + local.height) * s.y;
    if (mirroredX) *mirroredX = s.x < 0;
    if (mirroredY) *mirroredY = s.y < 0;
    // A negative scale swaps the edges: local x from -1 to 1 at scale -2 gives x0 = 2 and x1 = -2,
    // so the minimum is the left edge and the width is 4.
    Vec2 lo = view.point({pos.x + std::min(x0, x1), pos.y + std::min(y0, y1), 0});
    ScreenQuad q;
    q.dest = {lo.x, lo.y, std::fabs(x1 - x0) * view.pixelsPerUnit, std::fabs(y1 - y0) * view.pixelsPerUnit};
    q.pivot = view.point(pos);
    q.rotation = mathf::wrapAngle(t.eulerAngles().z);
    // Snapping tiny angles to exactly 0 lets contains() skip the trigonometry.
    if (mathf::approximately(q.rotation, 0, 1e-4f)) q.rotation = 0;
    return q;
}

} // namespace engine
