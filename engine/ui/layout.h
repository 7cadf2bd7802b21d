// Layout of interface rectangles. A horizontal layout places its active children left to
// right, in sibling order, each sized by its own sizeDelta: it pins their anchors to its
// upper-left corner and sets their anchored positions. A child with a LayoutElement whose
// ignoreLayout is set keeps its own anchors and position and takes no room.
// Layouts are applied every frame before drawing and hit-testing, parents first; call
// layout() to apply one at once.
#pragma once

#include "engine/core/component.h"

namespace engine {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Tells the interface placement that a layout setting changed.
void noteLayoutChange(const Component& c);

class HorizontalLayout : public Component {
public:
    using KindOwner = HorizontalLayout;
    static KindMask kind() {
        static const KindMask k = newKind();
        return k;
    }
    HorizontalLayout() { addKind(kind()); }

    float spacing() const { return spacing_; }
    void setSpacing(float s) {
        spacing_ = s;
        settingChanged();
    }
    Padding padding() const { return padding_; }
    void setPadding(Padding p) {
        padding_ = p;
        settingChanged();
    }
    ChildAlignment childAlignment() const { return alignment_; }
    void setChildAlignment(ChildAlignment a) {
        alignment_ = a;
        settingChanged();
    }

    void layout();

    std::string typeName() const override { return "HorizontalLayout"; }
    void dump(DumpWriter& w) const override;

protected:
    void onCreated() override;

private:
    void settingChanged() { noteLayoutChange(*this); }

    float spacing_ = 0;
    Padding padding_;
    ChildAlignment alignment_ = ChildAlignment::UpperLeft;
};

class LayoutElement : public Component {
public:
    using KindOwner = LayoutElement;
    static KindMask kind() {
        static const KindMask k = newKind();
        return k;
    }
    LayoutElement() { addKind(kind()); }

    bool ignoreLayout() const { return ignore_; }
    void setIgnoreLayout(bool on) {
        ignore_ = on;
        noteLayoutChange(*this);
    }

    std::string typeName() const override { return "LayoutElement"; }
    void dump(DumpWriter& w) const override;

private:
    bool ignore_ = false;
};

} // namespace engine
