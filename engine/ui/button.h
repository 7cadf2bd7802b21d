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

    // The button the back key presses (a panel's close or back): see focus_navigator.h.
    bool isCancel() const { return cancel_; }
    void setCancel(bool on) { cancel_ = on; }

    std::string typeName() const override { return "Button"; }

private:
    bool cancel_ = false;
};

} // namespace engine
