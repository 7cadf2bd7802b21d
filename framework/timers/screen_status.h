// Reports changes of the screen size: checked every frame against the size last seen.
#pragma once

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "framework/run/run.h"

namespace Tesk {

class ScreenStatus : public engine::Component {
public:
    static inline RunLocal<engine::Signal<>> onResolutionChanged;

    // Of the engine's screen size: width / height and height / width.
    static float horizontalRatio(engine::Engine& engine);
    static float verticalRatio(engine::Engine& engine);

    int _currentWidth = 0;
    int _currentHeight = 0;

    std::string typeName() const override { return "ScreenStatus"; }

protected:
    void onCreated() override;
    void update() override;
};

} // namespace Tesk
