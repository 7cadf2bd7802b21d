// Base of a toggle that starts from a stored value and reports every switch. The listener is
// added before the start value is set, so a start value that differs from the toggle's
// configured state reports once at start.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/toggle.h"

namespace Tesk {

class ToggleHandler : public engine::Component {
public:
    engine::Toggle* toggle = nullptr;
    std::string typeName() const override { return "ToggleHandler"; }

protected:
    void onStarted() override;
    virtual bool startValue() const = 0;
    virtual void OnSwitch(bool value) = 0;
};

} // namespace Tesk
