// The orthographic camera that looks at the world: what part of the world the screen shows,
// and the colour the frame is cleared to. The camera looks straight down the z axis; its
// rotation is not used.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

class Camera : public Component {
public:
    // Half the visible world height, in world units. Values that are not positive are ignored.
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float halfHeight);
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { background_ = c; }

    // Mapping for a screen of the given size in pixels (the world height fills the screen
    // height; the visible width follows the screen's aspect).
    WorldToScreen view(Vec2 screenSize) const;
    Vec2 worldToScreen(Vec3 world, Vec2 screenSize) const { return view(screenSize).point(world); }
    // On the z = 0 plane.
    Vec3 screenToWorld(Vec2 screen, Vec2 screenSize) const { return view(screenSize).toWorld(screen); }

    // The camera the frame is drawn with: the first active, enabled one in tree order.
    static Camera* main(const Engine& engine);

    std::string typeName() const override { return "Camera"; }
    void dump(DumpWriter& w) const override;

private:
    void refreshMembership() override;

    float orthographicSize_ = 5;
    Color background_ = Color::black();
};

// The size of the screen in pixels: the Screen module's, or the 1080×1920 reference layout
// when the engine runs without one.
Vec2 currentScreenSize(const Engine& engine);

} // namespace engine
