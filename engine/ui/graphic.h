// Base of everything an interface canvas paints: a colour with alpha and whether it catches
// the pointer. A graphic fills its RectTransform's rectangle.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen_quad.h"

namespace engine {

// Where a graphic is on screen this frame, and the clip rectangle its masks give it.
struct GraphicPlacement {
    ScreenQuad quad;
    WorldToScreen view; // the canvas's mapping to the screen
    bool clipped = false;
    Rect clip;
    bool hit(Vec2 screen) const { return (!clipped || clip.contains(screen)) && quad.contains(screen); }
};

class Graphic : public Component {
public:
    using KindOwner = Graphic;
    static KindMask kind() {
        static const KindMask k = newKind();
        return k;
    }
    Graphic() { addKind(kind()); }

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }
    // Catches the pointer (also when fully transparent, which makes invisible hit areas).
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    // Appends this graphic's draw items; `tint` multiplies the colour (pressed and disabled
    // looks of a button on the same object).
    virtual void emit(const GraphicPlacement& at, Color tint, DrawList& out) const = 0;

    std::string typeName() const override { return "Graphic"; }
    void dump(DumpWriter& w) const override;

protected:
    void onCreated() override;
    // An item covering the placement, with the tinted colour and the clip filled in.
    DrawItem baseItem(const GraphicPlacement& at, Color tint, DrawItem::Kind kind) const;

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

constexpr Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

} // namespace engine
