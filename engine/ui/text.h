// An interface label: a UTF-8 string in a colour, a font size in reference pixels (scaled to
// screen pixels with its canvas), aligned left, centred or right inside its rectangle. A "\n"
// in the string starts a new line, aligned like the first.
#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class Text : public Graphic {
public:
    Text() = default;
    explicit Text(std::string s) : text_(std::move(s)) {}

    const std::string& text() const { return text_; }
    void setText(std::string s) { text_ = std::move(s); }
    float fontSize() const { return fontSize_; }
    // Sizes that are not positive are ignored.
    void setFontSize(float size);
    TextAlign alignment() const { return align_; }
    void setAlignment(TextAlign a) { align_ = a; }
    bool bold() const { return bold_; }
    void setBold(bool on) { bold_ = on; }

    // A ring of `width` reference pixels in `color` drawn around the letters (none when the
    // width is not positive), so that light text stays readable on any picture.
    Color outlineColor() const { return outlineColor_; }
    float outlineWidth() const { return outlineWidth_; }
    void setOutline(Color color, float width);

    // Font size on screen for this placement (reference size times the drawn scale).
    float screenFontSize(const GraphicPlacement& at) const;

    void emit(const GraphicPlacement& at, Color tint, DrawList& out) const override;

    std::string typeName() const override { return "Text"; }
    void dump(DumpWriter& w) const override;

private:
    std::string text_;
    float fontSize_ = 40;
    TextAlign align_ = TextAlign::Center;
    bool bold_ = false;
    Color outlineColor_ = Color::black();
    float outlineWidth_ = 0;
};

} // namespace engine
