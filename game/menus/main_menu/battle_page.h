// The battle page of the main menu: one location at a time, its picture with one button per
// level in one of three looks (passed, next, closed), arrows and swipes to the neighbouring
// locations (no wrap-around), and the buttons that start a battle. The saved "location" and
// "level" are the player's progress and the level the battle plays.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object_template.h"
#include "engine/tweens/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/button_handler.h"
#include "game/battle/stages.h"
#include "game/menus/main_menu/menu_pages.h"

namespace GameAssets::Scripts::UI::MainMenu::BattlePageUI {

inline constexpr int kBattleSceneIndex = 2;

// Starts a battle; a negative index plays the saved progress, otherwise the level is saved as
// the progress first.
class LoadLevelButton : public Tesk::ButtonHandler {
public:
    engine::Handle<engine::Text> levelNumber;
    int locationIndex = -1;
    int levelIndex = -1;
    std::string typeName() const override { return "LoadLevelButton"; }

protected:
    void OnClick() override;
};

class BattleButton : public Tesk::ButtonHandler {
public:
    std::string typeName() const override { return "BattleButton"; }

protected:
    void OnClick() override;
};

// One level's place: three looks, at most one of them visible.
class LevelButtonController : public engine::Component {
public:
    engine::Handle<LoadLevelButton> closeButton, nextButton, passedButton;
    void SetNumber(int number);
    std::string typeName() const override { return "LevelButtonController"; }
};

// At the root of a location's menu picture; entry i is level i, shown with number i + 1.
class LocationModel : public engine::Component {
public:
    std::vector<engine::Handle<LevelButtonController>> levelButtonControllers;

    void Init(int locationIndex, int locationToPlay, int level, bool isCheat) {
        InitButtons();
        SetButtonsState(locationIndex, locationToPlay, level, isCheat);
    }
    void InitButtons();
    void SetButtonsState(int locationIndex, int locationToPlay, int level, bool isCheat);
    std::string typeName() const override { return "LocationModel"; }
};

class BattlePage : public ArrowNavigablePage {
public:
    engine::Handle<engine::Button> leftArrow, rightArrow;
    // Each location's menu picture (a LocationModel at its root), by location.
    std::vector<engine::ObjectTemplate> menuModels;
    int levelIndex = 0; // the saved level

    void inject(engine::Container& container) override;
    void Initialize() override;
    void GoLeft() override;
    void GoRight() override;
    // Developer mode: every level of the shown location is playable, from the next switch.
    void SetCheat(bool on = true) { _cheat = on; }
    bool Cheat() const { return _cheat; }
    int LocationToShow() const { return _locationToShowIndex; }
    LocationModel* ShownModel() const;

    std::string typeName() const override { return "BattlePage"; }
    void dump(engine::DumpWriter& w) const override;

private:
    int LocationCount() const;
    // Puts a copy of the shown location's model first; false when there is none to copy.
    bool ShowModel();
    void ChangeWorld();
    void SetButtons();

    const Stages::LocationsConfig* _locationsConfig = nullptr;
    bool _cheat = false;
    int _locationToShowIndex = 0;
    int _locationToPlayIndex = 0;
};

// A gentle bob of a menu item: up `moveDistance` and back, forever.
class UpDownMovement : public engine::Component {
public:
    float duration = 1;
    float moveDistance = 15; // world units of the object's parent chain (layout pixels on a canvas)
    std::string typeName() const override { return "UpDownMovement"; }

protected:
    void onStarted() override;
    void onDestroyed() override;

private:
    engine::Vec2 _originalPosition{};
    engine::Sequence _movementSequence;
    bool built_ = false;
};

} // namespace GameAssets::Scripts::UI::MainMenu::BattlePageUI

namespace GameAssets::Scripts::UI {

// Shows the saved location's background on `backgroundImage` when created.
class LocationSwapper : public engine::Component {
public:
    engine::Handle<engine::Image> backgroundImage;
    void inject(engine::Container& container) override;
    std::string typeName() const override { return "LocationSwapper"; }

protected:
    void onCreated() override;

private:
    const Stages::LocationsConfig* _locationsConfig = nullptr;
};

} // namespace GameAssets::Scripts::UI
