// The one walk over the interface that drawing and hit-testing share, so the pointer always
// hits what is painted on top: canvases in ascending sorting order (ties in tree order), each
// canvas's tree parents before children and siblings in order, skipping inactive objects and
// disabled components, with masks turned into clip rectangles.
//
// The walk's result is kept and shared: it is made again only when something it depends on
// changed (RenderLists::changes: transforms, activity, components, canvas, camera and layout
// settings) or for another screen size, so a still interface and a click cost no walk.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/graphic.h"

namespace engine {

class Engine;
class Canvas;
class Selectable;

struct PlacedGraphic {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    GraphicPlacement at;
    // The button, toggle or slider on the same object, whose look tints the graphic.
    Selectable* look = nullptr;
};

// What the last walk found, and for which state.
struct InterfacePlacement {
    std::vector<PlacedGraphic> graphics;
    std::vector<Canvas*> canvases; // scratch: the root canvases in paint order
    std::uint64_t changes = 0;
    Vec2 screenSize{};
    bool valid = false;
};

// Refreshes every canvas (screen mapping, followed objects) and applies layouts, then lists
// the graphics in paint order; a cached list while nothing changed. The reference is valid
// until the next change to the objects.
const std::vector<PlacedGraphic>& placeInterface(Engine& engine, Vec2 screenSize);

} // namespace engine
