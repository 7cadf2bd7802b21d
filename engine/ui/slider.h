// A value in [min, max] shown as a bar: the fill rectangle spans its parent's rectangle from
// the left up to the value, the handle rectangle sits at the value. valueChanged is raised
// only when the value actually changes (clamped, and rounded with wholeNumbers). While
// interactable, pressing and dragging along the bar sets the value.
#pragma once

#include "engine/core/handle.h"
#include "engine/ui/selectable.h"

namespace engine {

class Slider : public Selectable {
public:
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Re-constrains the value (raising valueChanged if that moves it). A reversed range is
    // taken in ascending order.
    void setMinValue(float v);
    void setMaxValue(float v);
    void setRange(float minValue, float maxValue);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool on);

    float value() const { return value_; }
    // Not-a-number is ignored.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // Position of the value in the range, in [0, 1]; 0 for an empty range.
    float normalizedValue() const;
    void setNormalizedValue(float t);
    Signal<float> valueChanged;

    // Parts laid out from the value; either may be null.
    void setFillRect(GameObject* fill);
    void setHandleRect(GameObject* handle);
    GameObject* fillRect() const { return fill_.get(); }
    GameObject* handleRect() const { return handle_.get(); }
    void layoutParts();

    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;

    std::string typeName() const override { return "Slider"; }
    void dump(DumpWriter& w) const override;

protected:
    void onCreated() override;

private:
    float constrain(float v) const;
    // Sets the value from a screen point along the bar.
    void dragTo(Vec2 screen);
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    Handle<GameObject> fill_, handle_;
};

} // namespace engine
