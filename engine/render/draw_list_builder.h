// Builds what the frame shows from the engine's current state. Order of the items:
//   1. world drawables seen through the main camera (none without a camera), sorted by
//      (sortingLayer, sortingOrder), ties in tree order;
//   2. interface canvases by sorting order, each tree parents before children, masks as
//      clip rectangles (see engine/ui/interface_walk.h); graphics on the same object as a
//      button, toggle or slider are tinted with its pressed or disabled look.
//   3. the keyboard focus ring, when a FocusNavigator module shows one.
// Inactive objects, disabled components and fully transparent graphics add nothing. The
// clear colour is the main camera's background (black without a camera).
#pragma once

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

class Engine;

// For the Screen module's size (or the 1080×1920 reference without one).
DrawList buildDrawList(Engine& engine);
DrawList buildDrawList(Engine& engine, Vec2 screenSize);

} // namespace engine
