/*
 * Turns clicks into effects on the options window, the scene and the language. Opening goes
 * through the event bus, so that button needs no reference to the panel, while closing and
 * switching act on handles and skip an empty one. Language buttons redraw from the language change
 * signal, so a change made by one also updates the others.
 */
#include "game/menus/options/options_buttons.h"

#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/ui/image.h"
#include "framework/localization/language_preference.h"
#include "framework/localization/localization.h"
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
    if (auto* o = panelToHide.get()) o->setActive(false);
    if (auto* o = panelToShow.get()) o->setActive(true);
}

void LeaveButton::OnClick() {
    engine().loadScene(kMainMenuScene);
}

void LanguageButton::onCreated() {
    ButtonHandler::onCreated();
    // The callback holds a handle instead of `this`, so a change that arrives after the button is
    // gone finds null and does nothing.
    languageChanged_ = Tesk::Localization::onChangeLanguage.connect([self = handle<LanguageButton>()] {
        if (auto* b = self.get()) b->ShowSelected();
    });
    // The signal covers later changes only; this draws the language already in use.
    ShowSelected();
}

void LanguageButton::onDestroyed() {
    languageChanged_.disconnect();
    ButtonHandler::onDestroyed();
}

void LanguageButton::OnClick() {
    // The choice is stored even while localization is not ready and the texts cannot switch yet.
    Tesk::SetPreferredLanguage(language);
    if (Tesk::Localization::ready()) Tesk::Localization::SetLanguage(language);
}

void LanguageButton::ShowSelected() {
    if (auto* image = gameObject().getComponent<engine::Image>())
        image->setSprite(engine().sprites().find(
            Tesk::Localization::currentLanguage() == language ? selectedSprite : otherSprite));
}

void LanguageButton::dump(engine::DumpWriter& w) const {
    w.set("language", Tesk::ToString(language));
    w.set("selected", Tesk::Localization::currentLanguage() == language);
}

} // namespace GameAssets::Scripts::UI::Options
