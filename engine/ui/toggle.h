// An on/off widget: a click flips it. valueChanged is raised only when the state changes.
// An optional checkmark object is shown while on.
#pragma once

#include "engine/core/handle.h"
#include "engine/ui/selectable.h"

namespace engine {

class Toggle : public Selectable {
public:
    Toggle() = default;
    explicit Toggle(bool on) : isOn_(on) {}

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    Signal<bool> valueChanged;

    void setCheckmark(GameObject* mark);
    // Flips when interactable, active and enabled; returns whether it did.
    bool click();

    void onPointerClick(const PointerEvent&) override { click(); }

    std::string typeName() const override { return "Toggle"; }
    void dump(DumpWriter& w) const override;

protected:
    void onCreated() override { showCheckmark(); }

private:
    void showCheckmark();
    bool isOn_ = false;
    Handle<GameObject> checkmark_;
};

} // namespace engine
