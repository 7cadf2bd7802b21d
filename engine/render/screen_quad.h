// Where a transform's local rectangle lands on screen: an axis-aligned screen rectangle plus
// a rotation about the transform's position, the form draw items and hit tests share.
#pragma once

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

class Transform;

struct ScreenQuad {
    Rect dest;          // before rotation
    float rotation = 0; // degrees, counter-clockwise, about `pivot`
    Vec2 pivot;

    bool contains(Vec2 screen) const;
};

// `local` is in the transform's own space (pivot at the origin). Scale comes from the lossy
// scale, rotation from the z angle only (the engine draws in the plane); a negative scale
// mirrors the rectangle, which is reported through `mirrored`.
ScreenQuad screenQuadOf(const Transform& t, Rect local, const WorldToScreen& view, bool* mirroredX = nullptr,
                        bool* mirroredY = nullptr);

} // namespace engine
