/*
 * Fits the game area into the drawable, then uses that placement to shift points and flip their y
 * axis. Mouse points need `windowToDrawable` first, since both conversions expect drawable pixels.
 */
#include "platform/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

Letterbox Letterbox::fit(int outputWidth, int outputHeight, int referenceWidth, int referenceHeight) {
    Letterbox box;
    box.outputWidth = std::max(0, outputWidth);
    box.outputHeight = std::max(0, outputHeight);
    if (box.outputWidth == 0 || box.outputHeight == 0 || referenceWidth <= 0 || referenceHeight <= 0)
        return box;
    // Compare in integers so an exact-aspect window gets no one-pixel bar from rounding.
    long long ow = box.outputWidth, oh = box.outputHeight;
    // Cross-multiplied aspect test: true when width is the limit. A 1920x1080 drawable with the
    // 1080x1920 reference fails it, so height stays 1080, width is 607.5 rounded to 608, and x
    // becomes 656.
    if (ow * referenceHeight <= oh * referenceWidth) {
        box.width = box.outputWidth;
        box.height = int(std::lround(double(ow) * referenceHeight / referenceWidth));
    } else {
        box.height = box.outputHeight;
        box.width = int(std::lround(double(oh) * referenceWidth / referenceHeight));
    }
    // Rounding can give 0 for an extreme aspect; a fitted area keeps at least one pixel.
    box.width = std::clamp(box.width, 1, box.outputWidth);
    box.height = std::clamp(box.height, 1, box.outputHeight);
    // An odd leftover pixel goes to the right or bottom bar.
    box.x = (box.outputWidth - box.width) / 2;
    box.y = (box.outputHeight - box.height) / 2;
    return box;
}

std::optional<engine::Vec2> Letterbox::toGame(engine::Vec2 p) const {
    float gx = p.x - float(x);
    float gy = float(y + height) - p.y;
    // Points exactly on the far edges still count as inside.
    if (width <= 0 || height <= 0 || gx < 0 || gy < 0 || gx > float(width) || gy > float(height))
        return std::nullopt;
    return engine::Vec2{gx, gy};
}

engine::Vec2 Letterbox::toGameClamped(engine::Vec2 p) const {
    float gx = std::clamp(p.x - float(x), 0.f, float(std::max(0, width)));
    float gy = std::clamp(float(y + height) - p.y, 0.f, float(std::max(0, height)));
    return {gx, gy};
}

engine::Vec2 windowToDrawable(engine::Vec2 p, int windowWidth, int windowHeight, int drawableWidth,
                              int drawableHeight) {
    // A window size of zero leaves that axis unscaled instead of dividing by zero.
    float sx = windowWidth > 0 ? float(drawableWidth) / float(windowWidth) : 1.f;
    float sy = windowHeight > 0 ? float(drawableHeight) / float(windowHeight) : 1.f;
    return {p.x * sx, p.y * sy};
}

} // namespace platform
