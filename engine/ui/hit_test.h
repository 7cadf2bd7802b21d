// What is under a screen point: raycast targets in reverse paint order (topmost first),
// respecting canvas sorting order, sibling order and masks. The topmost target takes the
// pointer: a panel over a button keeps the button from being pressed.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Engine;
class GameObject;
class Graphic;
class PointerListener;

// Every raycast target under the point, topmost first.
std::vector<Graphic*> graphicsUnder(Engine& engine, Vec2 screen);
Graphic* topGraphicUnder(Engine& engine, Vec2 screen);
// The active, enabled listener at or above the topmost target under the point; null when
// nothing is hit or the hit object has no listener in its parent chain.
PointerListener* listenerUnder(Engine& engine, Vec2 screen);
// The nearest active, enabled listener on this object or above it.
PointerListener* listenerFor(Graphic& hit);

// Where automation presses an object: the centre of its interface rectangle, or for an
// object outside any canvas its position through the main camera. Empty when the object is
// inactive or not seen (a world-space canvas or world object without a camera).
std::optional<Vec2> screenPointOf(Engine& engine, const GameObject& object);

} // namespace engine
