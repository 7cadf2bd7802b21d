// A pressable widget: a press and a release over it raise onClick, only while it is
// interactable, active and enabled.
#pragma once

#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Signal<> onClick;

    // What a completed click does; also callable by automation ("click this button").
    // Returns whether the click was taken.
    bool click();

    void onPointerClick(const PointerEvent&) override { click(); }

    std::string typeName() const override { return "Button"; }
};

} // namespace engine
