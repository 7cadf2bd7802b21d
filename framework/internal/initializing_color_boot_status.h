// Reports a colour for one watched component every frame: yellow while it initialises, green
// once it has. Bound in the boot scene to whatever should show it (an indicator's colour).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "framework/initializable.h"

namespace Tesk::Internal {

class InitializingColor_BootStatus : public engine::Component {
public:
    static constexpr engine::Color kInitializedColor{0, 1, 0, 1};
    static constexpr engine::Color kInitializingColor{1, 235.f / 255.f, 4.f / 255.f, 1};

    engine::Handle<Initializable> _initializable;
    engine::Signal<engine::Color> _onStatusColor;

    std::string typeName() const override { return "InitializingColor_BootStatus"; }

protected:
    // Also when enabled, so the first frame drawn already has the right colour.
    void onEnabled() override { report(); }
    void update() override { report(); }

private:
    void report();
};

} // namespace Tesk::Internal
