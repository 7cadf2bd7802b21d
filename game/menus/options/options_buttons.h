// The options panel's buttons: open it, close it, switch between its sub-panels and leave
// the battle for the main menu, and choose the language. Each acts after the button handler's click feedback.
#pragma once

#include "engine/core/signal.h"
#include "framework/internal/language.h"
#include "framework/ui/button_handler.h"
#include "game/events/event_bus.h"
#include "game/menus/options/options_panel.h"

namespace GameAssets::Scripts::UI::Options {

class OpenOptionsButton : public Tesk::ButtonHandler {
public:
    void inject(engine::Container& container) override;
    std::string typeName() const override { return "OpenOptionsButton"; }

protected:
    // Raises OpenOptionsPanelEvent.
    void OnClick() override;

private:
    EventBusSystem::EventBus* _eventBus = nullptr;
};

class CloseOptionsButton : public Tesk::ButtonHandler {
public:
    engine::Handle<OptionsPanel> panel;
    std::string typeName() const override { return "CloseOptionsButton"; }

protected:
    void OnClick() override;
};

class ChangePanelButton : public Tesk::ButtonHandler {
public:
    engine::Handle<engine::GameObject> panelToHide;
    engine::Handle<engine::GameObject> panelToShow;
    std::string typeName() const override { return "ChangePanelButton"; }

protected:
    void OnClick() override;
};

class LeaveButton : public Tesk::ButtonHandler {
public:
    static constexpr int kMainMenuScene = 1;
    std::string typeName() const override { return "LeaveButton"; }

protected:
    // Loads the main menu in place of the current scene.
    void OnClick() override;
};

// One language of the switch: shows every text in it at once and keeps the choice for the next
// starts. The button of the language shown wears `selectedSprite`, the others `otherSprite`.
class LanguageButton : public Tesk::ButtonHandler {
public:
    Tesk::Language language = Tesk::Language::EN;
    std::string selectedSprite = "ui/button/blue";
    std::string otherSprite = "ui/button/grey";
    std::string typeName() const override { return "LanguageButton"; }
    void dump(engine::DumpWriter& w) const override;

protected:
    void onCreated() override;
    void onDestroyed() override;
    void OnClick() override;

private:
    void ShowSelected();
    engine::Connection languageChanged_;
};

} // namespace GameAssets::Scripts::UI::Options
