// An interface picture: a sprite (or a plain rectangle without one) tinted by the colour,
// drawn whole or nine-sliced, optionally filled only up to a fraction from the left (bars),
// optionally keeping the sprite's aspect inside the rectangle.
#pragma once

#include "engine/assets/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced };

class Image : public Graphic {
public:
    Image() = default;
    explicit Image(Sprite s) : sprite_(s) {}

    Sprite sprite() const { return sprite_; }
    void setSprite(Sprite s) { sprite_ = s; }
    ImageType type() const { return type_; }
    void setType(ImageType t) { type_ = t; }
    // Horizontal fill from the left, kept in [0, 1].
    float fillAmount() const { return fill_; }
    void setFillAmount(float f);
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }

    void emit(const GraphicPlacement& at, Color tint, DrawList& out) const override;

    std::string typeName() const override { return "Image"; }
    void dump(DumpWriter& w) const override;

private:
    Sprite sprite_;
    ImageType type_ = ImageType::Simple;
    float fill_ = 1;
    bool preserveAspect_ = false;
};

} // namespace engine
