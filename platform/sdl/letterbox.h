// Where the fixed-aspect game area sits inside the window's drawable, and how window points
// map into it. The game is laid out for a 1080x1920 portrait reference and scaled to fit,
// with black bars on the sides that do not match.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace platform {

struct Letterbox {
    // Drawable size in pixels.
    int outputWidth = 0, outputHeight = 0;
    // Game area in drawable pixels, top-left origin (as SDL places viewports).
    int x = 0, y = 0, width = 0, height = 0;

    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;

    // The largest area of the reference aspect that fits the drawable, centred.
    static Letterbox fit(int outputWidth, int outputHeight, int referenceWidth = kReferenceWidth,
                         int referenceHeight = kReferenceHeight);

    // Converts a point in drawable pixels (top-left origin) to game-area pixels (bottom-left
    // origin, y up). Empty when the point lies in a bar.
    std::optional<engine::Vec2> toGame(engine::Vec2 drawablePoint) const;
    // As toGame, but points outside are pulled onto the area's edge (drags that leave it).
    engine::Vec2 toGameClamped(engine::Vec2 drawablePoint) const;

    bool operator==(const Letterbox&) const = default;
};

// Window coordinates (what mouse events carry) to drawable pixels; they differ on high-DPI
// displays.
engine::Vec2 windowToDrawable(engine::Vec2 windowPoint, int windowWidth, int windowHeight, int drawableWidth,
                              int drawableHeight);

} // namespace platform
