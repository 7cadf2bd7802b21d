// The keyboard way to the options panel: Escape opens it, or closes it when it is open.
#pragma once

#include "engine/core/component.h"
#include "game/events/event_bus.h"
#include "game/menus/options/options_panel.h"

namespace GameAssets::Scripts::UI::Options {

class OptionsKey : public engine::Component {
public:
    static constexpr const char* kKey = "escape";
    engine::Handle<OptionsPanel> panel;

    void inject(engine::Container& container) override;
    std::string typeName() const override { return "OptionsKey"; }

protected:
    void update() override;

private:
    EventBusSystem::EventBus* _eventBus = nullptr;
};

} // namespace GameAssets::Scripts::UI::Options
