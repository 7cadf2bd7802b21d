/*
 * Polls the key each frame and closes the panel directly when it is open, but opens it through the
 * bus, so other listeners of the open event hear about it too.
 */
#include "game/menus/options/options_key.h"

#include "engine/core/engine.h"
#include "engine/di/container.h"
#include "engine/input/input.h"
#include "game/events/game_events.h"

namespace GameAssets::Scripts::UI::Options {

void OptionsKey::inject(engine::Container& container) {
    _eventBus = container.tryResolve<EventBusSystem::EventBus>();
}

void OptionsKey::update() {
    auto* input = engine().module<engine::Input>();
    if (!input || !input->keyDown(kKey)) return;
    if (auto* p = panel.get(); p && p->isOpened())
        p->ClosePanel();
    else if (_eventBus)
        _eventBus->Raise(EventBusSystem::OpenOptionsPanelEvent());
}

} // namespace GameAssets::Scripts::UI::Options
