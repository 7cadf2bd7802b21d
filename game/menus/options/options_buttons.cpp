/*
 * Carries out the clicks of the options screen. Opening goes through the event bus, so that button
 * holds no link to the panel, while closing and switching act directly on handles and skip one
 * that resolves to null.
 */
#include "game/menus/options/options_buttons.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "game/events/game_events.h"

namespace GameAssets::Scripts::UI::Options {

void OpenOptionsButton::inject(engine::Container& container) {
    _eventBus = container.tryResolve<EventBusSystem::EventBus>();
}

void OpenOptionsButton::OnClick() {
    if (!_eventBus) {
        engine::log::warning("OpenOptionsButton: no EventBus is bound; the options panel cannot open");
        return;
    }
    _eventBus->Raise(EventBusSystem::OpenOptionsPanelEvent());
}

void CloseOptionsButton::OnClick() {
    if (auto* p = panel.get()) p->ClosePanel();
}

void ChangePanelButton::OnClick() {
    // Hiding comes first, so if both handles name the same object it ends up active.
    if (auto* o = panelToHide.get()) o->setActive(false);
    if (auto* o = panelToShow.get()) o->setActive(true);
}

void LeaveButton::OnClick() {
    engine().loadScene(kMainMenuScene);
}

} // namespace GameAssets::Scripts::UI::Options
