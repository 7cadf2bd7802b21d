// Reports its own visibility: true when enabled, false when disabled.
#pragma once

#include "engine/core/component.h"
#include "engine/core/signal.h"

namespace Tesk {

class EnableEvent : public engine::Component {
public:
    engine::Signal<bool> onChangeActive;
    std::string typeName() const override { return "EnableEvent"; }

protected:
    void onEnabled() override { onChangeActive.invoke(true); }
    void onDisabled() override { onChangeActive.invoke(false); }
};

} // namespace Tesk
