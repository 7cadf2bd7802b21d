// A sprite placed in the world: its size is the sprite's pixels divided by its pixels per
// unit, times the object's lossy scale; it turns with the object's z rotation about the
// object's position, which sits at the sprite's pivot.
#pragma once

#include "engine/assets/sprite.h"
#include "engine/render/draw_list.h"

namespace engine {

class SpriteRenderer : public WorldDrawable {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite s) : sprite_(s) {}

    Sprite sprite() const { return sprite_; }
    void setSprite(Sprite s) { sprite_ = s; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool on) { flipX_ = on; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool on) { flipY_ = on; }

    // Size in world units; zero without a sprite.
    Vec2 worldSize() const;

    // Nothing is drawn without a sprite or when fully transparent.
    void draw(const WorldToScreen& view, DrawList& out) const override;

    std::string typeName() const override { return "SpriteRenderer"; }
    void dump(DumpWriter& w) const override;

private:
    Sprite sprite_;
    Color color_ = Color::white();
    bool flipX_ = false, flipY_ = false;
};

} // namespace engine
