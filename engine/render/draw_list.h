// What a frame shows, as a flat list of draw items in screen pixels (origin at the bottom
// left, y up), in the order they are to be painted. Built from the engine's objects each
// frame by the draw-list builder; back ends only execute it, so headless tests can check
// what would be drawn without pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class TextAlign : std::uint8_t { Left, Center, Right };

// Fields are grouped by size so an item stays small: the list is rebuilt, compared with the
// last frame's and moved to the back end every frame.
struct DrawItem {
    enum Kind : std::uint8_t { SpriteQuad, SolidRect, Label, Lines, Circle } kind = SolidRect;
    TextAlign align = TextAlign::Center; // Label
    bool flipX = false, flipY = false;
    bool sliced = false;  // nine-slice with the sprite's borders
    bool bold = false;    // Label
    bool clipped = false; // masks: draw only inside `clip`
    Sprite sprite;        // SpriteQuad
    Rect dest;            // screen rectangle before rotation
    float rotation = 0;   // degrees, counter-clockwise, about `pivot`
    Vec2 pivot;           // screen point rotated about
    Color color = Color::white();
    float fill = 1;           // horizontal fill amount in [0, 1] (bars)
    float fontSize = 0;       // Label: pixels
    float lineWidth = 1;      // Lines: pixels
    Rect clip;                // with `clipped`
    std::string text;         // Label: UTF-8
    std::vector<Vec2> points; // Lines: a polyline
    bool operator==(const DrawItem&) const = default;
};

struct DrawList {
    std::vector<DrawItem> items;
    Color clearColor = Color::black();
    bool operator==(const DrawList&) const = default;
};

// Converts world positions to screen pixels for world drawables (set up from the camera).
struct WorldToScreen {
    Vec2 cameraPosition;
    float pixelsPerUnit = 100; // screen pixels per world unit
    Vec2 screenSize;
    Vec2 point(Vec3 world) const {
        return {(world.x - cameraPosition.x) * pixelsPerUnit + screenSize.x / 2,
                (world.y - cameraPosition.y) * pixelsPerUnit + screenSize.y / 2};
    }
    // Inverse of point() on the z = 0 plane; a degenerate view maps everything to the camera.
    Vec3 toWorld(Vec2 screen) const {
        if (!(pixelsPerUnit > 0)) return {cameraPosition.x, cameraPosition.y, 0};
        return {(screen.x - screenSize.x / 2) / pixelsPerUnit + cameraPosition.x,
                (screen.y - screenSize.y / 2) / pixelsPerUnit + cameraPosition.y, 0};
    }
    // A view whose "world" already is screen pixels (screen-space canvases).
    static WorldToScreen identity(Vec2 screen) { return {screen / 2, 1.f, screen}; }
};

// A component that draws in the world (sprites, particles, lines). World drawables are
// painted sorted by (sortingLayer, sortingOrder), then in tree order, before the interface.
class WorldDrawable : public Component {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;
    virtual void draw(const WorldToScreen& view, DrawList& out) const = 0;
    // Whether a disabled drawable (on an active object) still shows, holding its last state.
    virtual bool drawsWhileDisabled() const { return false; }

private:
    void refreshMembership() override; // joins the engine's drawables list (render_lists.h)
};

} // namespace engine
