/*
 * Fills simple shapes on small canvases and compares the result with plain geometry and with exact
 * bytes. The first test adds up the alpha of every pixel through coveredArea and holds the sum
 * against the area formula of the shape. The second fills half a row and reads the exported bytes,
 * which shows how coverage and the colour's own alpha combine.
 */
#include <gtest/gtest.h>

#include "content/art/raster.h"

namespace {

using namespace content::art;

// Coverage summed over the canvas: the area the shape really covers.
template <class S> double coveredArea(const S& shape) {
    // The shape has to lie wholly within 128 by 128, since whatever falls outside is missing from
    // the sum. White is opaque, so the alpha of a pixel equals its coverage.
    Canvas cv(128, 128);
    fill(cv, shape, Color::white());
    double sum = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            sum += cv.alphaAt(x, y);
    return sum;
}

TEST(Raster, FilledAreasMatchTheGeometry) {
    const double pi = 3.14159265358979;
    struct Case {
        const char* what;
        double area, expected;
    };
    // Boxes take half sizes: 30 and 20 make 60 by 40, and corners of radius 10 remove (4 - pi) *
    // 100. A ring of width 10 on radius 30 runs from 25 to 35.
    const Case cases[] = {
        {"circle", coveredArea(circle({64, 64}, 30)), pi * 30 * 30},
        {"ellipse", coveredArea(ellipse({64, 64}, 40, 20)), pi * 40 * 20},
        {"rotated box", coveredArea(roundBox({64, 64}, 30, 15, 0, 30)), 60.0 * 30},
        {"rounded box", coveredArea(roundBox({64, 64}, 30, 20, 10)), 60.0 * 40 - (4 - pi) * 100},
        {"triangle, clockwise", coveredArea(polygon({{10, 10}, {110, 10}, {10, 90}})), 100.0 * 80 / 2},
        {"triangle, anticlockwise", coveredArea(polygon({{10, 10}, {10, 90}, {110, 10}})), 100.0 * 80 / 2},
        {"concave L", coveredArea(polygon({{10, 10}, {60, 10}, {60, 40}, {40, 40}, {40, 90}, {10, 90}})),
         50.0 * 30 + 30.0 * 50},
        {"ring", coveredArea(ring(circle({64, 64}, 30), 10)), pi * (35 * 35 - 25 * 25)},
        {"box minus circle", coveredArea(subtract(rect(20, 20, 100, 100), circle({60, 60}, 20))),
         80.0 * 80 - pi * 400},
        {"rotated, moved", coveredArea(rotate(translate(rect(0, 0, 40, 20), {30, 40}), {50, 50}, 45)),
         40.0 * 20},
    };
    for (auto& c : cases)
        EXPECT_NEAR(c.area, c.expected, c.expected * 0.01) << c.what;
}

TEST(Raster, EdgesAreAntiAliasedAndOutputIsStraightAlpha) {
    Canvas cv(16, 16);
    // Row 8 spans y from 8 to 9 and the box ends at 8.5, so half of it is covered: 0.5 * 0.5 * 255
    // is 63.75, stored as 64. Fully covered rows give 127.5, stored as 128.
    fill(cv, rect(0, 0, 16, 8.5f), Color{1.f, 0.5f, 0.f, 0.5f});
    auto px = cv.toRGBA8();
    auto at = [&](int x, int y, int c) { return int(px[(size_t(y) * 16 + size_t(x)) * 4 + size_t(c)]); };
    EXPECT_EQ(at(3, 2, 3), 128); // inside: the colour's own alpha
    EXPECT_EQ(at(3, 8, 3), 64);  // the half-covered row
    EXPECT_EQ(at(3, 12, 3), 0);  // outside
    EXPECT_EQ(at(3, 8, 0), 255); // colour not darkened by coverage
    EXPECT_EQ(at(3, 8, 1), 128);
}

} // namespace
