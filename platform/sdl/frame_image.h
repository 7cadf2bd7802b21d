// A copy of a rendered frame's pixels, for screenshots and for tests that check what was
// drawn.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

struct FrameImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // RGBA8, rows from the top

    bool empty() const { return width <= 0 || height <= 0; }
    // Top-left origin, as in the saved image; transparent black outside.
    Rgba8 at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {};
        const std::uint8_t* p = rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

} // namespace platform
