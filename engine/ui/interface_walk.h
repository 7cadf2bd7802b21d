// The one walk over the interface that drawing and hit-testing share, so the pointer always
// hits what is painted on top: canvases in ascending sorting order (ties in tree order), each
// canvas's tree parents before children and siblings in order, skipping inactive objects and
// disabled components, with masks turned into clip rectangles.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/ui/graphic.h"

namespace engine {

class Engine;
class Canvas;

struct PlacedGraphic {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    GraphicPlacement at;
};

// Refreshes every canvas (screen mapping, followed objects) and applies layouts, then lists
// the graphics in paint order.
std::vector<PlacedGraphic> placeInterface(Engine& engine, Vec2 screenSize);

} // namespace engine
