// The main menu's pages and how a player moves between them: the page base, pages paged
// sideways by arrows and horizontal swipes (mouse drags and touch alike), the menu initialiser,
// the lower panel whose icons choose the visible page, and the arrow buttons.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "framework/ui/button_handler.h"

namespace GameAssets::Scripts::UI::MainMenu {

class Page : public engine::Component {
public:
    virtual void Initialize() { Initialized = true; }
    // Initialises the page the first time it is shown.
    virtual void Activate() {
        if (!Initialized) Initialize();
    }
    // The upgrade page: the tutorial keeps its icon closed until the first battle paid.
    virtual bool IsUpgradePage() const { return false; }
    bool IsInitialized() const { return Initialized; }

    std::string typeName() const override { return "Page"; }

protected:
    bool Initialized = false;
};

// Which way a finished drag pages: -1 back (GoLeft), +1 forward (GoRight), 0 not a swipe.
// A swipe is at least kMinSwipe pixels long and more horizontal than vertical; a drag to the
// right goes back.
int SwipeDirection(engine::Vec2 start, engine::Vec2 end);
inline constexpr float kMinSwipe = 50;

class ArrowNavigablePage : public Page {
public:
    virtual void GoLeft() = 0;
    virtual void GoRight() = 0;

protected:
    // Watches the primary pointer anywhere on the screen, also over buttons and during a
    // page's slide.
    void update() override;

    engine::Vec2 _startTouchPosition{};
    engine::Vec2 _endTouchPosition{};
};

// Initialises every page of the list, visible or not, when the menu is built.
class MenuInitializer : public engine::Component {
public:
    std::vector<engine::Handle<Page>> pagesList;
    std::string typeName() const override { return "MenuInitializer"; }

protected:
    void onCreated() override;
};

class SwitchArrowButton : public Tesk::ButtonHandler {
public:
    bool right = false;
    std::string typeName() const override { return "SwitchArrowButton"; }

protected:
    void onStarted() override;
    void OnClick() override;

private:
    engine::Handle<ArrowNavigablePage> _page;
};

class LowerPanelChoiceHandler : public engine::Component {
public:
    static constexpr float kChosenScale = 1.4f;
    static constexpr float kDuration = 0.2f;

    engine::Handle<engine::GameObject> choiceIcon;  // the highlight under the chosen icon
    engine::Handle<engine::GameObject> currentIcon; // the chosen icon
    engine::Handle<engine::GameObject> currentPage; // the visible page

    void Choose(engine::GameObject& icon, engine::GameObject& page);

    std::string typeName() const override { return "LowerPanelChoiceHandler"; }
    void dump(engine::DumpWriter& w) const override;

protected:
    void onStarted() override;
};

} // namespace GameAssets::Scripts::UI::MainMenu

// An icon of the lower panel: chooses its page.
class PageIcon : public Tesk::ButtonHandler {
public:
    engine::Handle<GameAssets::Scripts::UI::MainMenu::Page> linkedPage;
    bool Locked = false;

    void Choose();
    std::string typeName() const override { return "PageIcon"; }

protected:
    void onStarted() override;
    void OnClick() override;

private:
    engine::Handle<GameAssets::Scripts::UI::MainMenu::LowerPanelChoiceHandler> choiceHandler;
};
