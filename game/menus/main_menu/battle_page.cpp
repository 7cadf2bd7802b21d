#include "game/menus/main_menu/battle_page.h"

#include <string>

#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/tweens/tween_manager.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"

namespace GameAssets::Scripts::UI::MainMenu::BattlePageUI {

namespace {
int savedInt(const char* key) {
    return Tesk::Saves::Int.at(key)->Value();
}
void show(const engine::Handle<LoadLevelButton>& b, bool on) {
    if (auto* button = b.get()) button->gameObject().setActive(on);
}
// Shows one look; only the next level's look (and every look in developer mode) can be
// pressed: a passed or closed look would start the saved progress, not the level shown.
void showLook(const engine::Handle<LoadLevelButton>& b, bool interactable) {
    show(b, true);
    if (auto* look = b.get())
        if (auto* button = look->button()) button->setInteractable(interactable);
}
} // namespace

void LoadLevelButton::OnClick() {
    // SetButtonsState fills in these indices only in cheat mode. An ordinary "next" button keeps
    // -1 in both, so the saved progress stays as it is.
    if (locationIndex >= 0 && levelIndex >= 0) {
        Tesk::Saves::Int.at(Tesk::Key_Save::location)->Value(locationIndex);
        Tesk::Saves::Int.at(Tesk::Key_Save::level)->Value(levelIndex);
    }
    engine().loadScene(kBattleSceneIndex);
}

void BattleButton::OnClick() {
    engine().loadScene(kBattleSceneIndex);
}

// Writes the number on all three looks, since any of them may be the one shown later.
void LevelButtonController::SetNumber(int number) {
    const std::string text = std::to_string(number);
    for (auto* b : {closeButton.get(), nextButton.get(), passedButton.get()})
        if (b)
            if (auto* t = b->levelNumber.get()) t->setText(text);
}

// Hides every look first, because SetButtonsState only switches looks on and would otherwise leave
// two visible. Empty entries are skipped but still use up their number.
void LocationModel::InitButtons() {
    for (size_t i = 0; i < levelButtonControllers.size(); ++i) {
        auto* c = levelButtonControllers[i].get();
        if (!c) continue;
        show(c->passedButton, false);
        show(c->closeButton, false);
        show(c->nextButton, false);
        c->SetNumber(int(i) + 1);
    }
}

void LocationModel::SetButtonsState(int locationIndex, int locationToPlay, int level, bool isCheat) {
    for (size_t i = 0; i < levelButtonControllers.size(); ++i) {
        auto* c = levelButtonControllers[i].get();
        if (!c) continue;
        const int index = int(i);
        if (isCheat) {
            showLook(c->nextButton, true);
            if (auto* next = c->nextButton.get()) {
                next->locationIndex = locationIndex;
                next->levelIndex = index;
            }
        } else if (locationIndex < locationToPlay || (locationIndex == locationToPlay && index < level)) {
            showLook(c->passedButton, false);
        } else if (locationIndex > locationToPlay || index > level) {
            showLook(c->closeButton, false);
        } else {
            showLook(c->nextButton, true);
        }
    }
}

// The configuration is optional: without it LocationCount is 0 and GoRight does nothing.
void BattlePage::inject(engine::Container& container) {
    _locationsConfig = container.tryResolve<Stages::LocationsConfig>();
}

int BattlePage::LocationCount() const {
    return _locationsConfig ? int(_locationsConfig->locations.size()) : 0;
}

// Relies on ShowModel placing the picture as the first child; returns null if the first child has
// no LocationModel.
LocationModel* BattlePage::ShownModel() const {
    if (transform().childCount() == 0) return nullptr;
    return transform().child(0).gameObject().getComponent<LocationModel>();
}

void BattlePage::Initialize() {
    _locationToShowIndex = _locationToPlayIndex = savedInt(Tesk::Key_Save::location);
    levelIndex = savedInt(Tesk::Key_Save::level);
    // An edited save, or a table refresh that shortened the list: the nearest location that
    // exists is shown (the battle plays the last level there is). The progress stays as saved,
    // so every location before it shows as passed.
    const int count = LocationCount();
    if (count > 0 && (_locationToShowIndex < 0 || _locationToShowIndex >= count)) {
        const bool past = _locationToShowIndex >= count;
        engine::log::warning("BattlePage: saved location " + std::to_string(_locationToShowIndex) +
                             " is not one of the " + std::to_string(count) + " locations; showing the " +
                             (past ? "last" : "first"));
        _locationToShowIndex = past ? count - 1 : 0;
    }
    ShowModel();
    SetButtons();
    Initialized = true;
}

bool BattlePage::ShowModel() {
    const int index = _locationToShowIndex;
    if (index < 0 || size_t(index) >= menuModels.size()) return false;
    engine::GameObject* copy = menuModels[size_t(index)].instantiate(engine(), &transform());
    // Beneath the page's arrows and buttons.
    copy->transform().setAsFirstSibling();
    if (auto* model = copy->getComponent<LocationModel>()) {
        model->InitButtons();
        model->SetButtonsState(_locationToShowIndex, _locationToPlayIndex, levelIndex, _cheat);
    }
    return true;
}

void BattlePage::ChangeWorld() {
    // The old model sits right behind the new one; without a new one the page's second child
    // is one of its own controls.
    if (ShowModel() && transform().childCount() > 1) transform().child(1).gameObject().destroy();
    SetButtons();
}

// With three locations the right arrow is off at index 2 and the left one at index 0.
void BattlePage::SetButtons() {
    if (auto* r = rightArrow.get()) r->setInteractable(_locationToShowIndex + 1 != LocationCount());
    if (auto* l = leftArrow.get()) l->setInteractable(_locationToShowIndex != 0);
}

void BattlePage::GoLeft() {
    if (_locationToShowIndex - 1 < 0) return;
    --_locationToShowIndex;
    ChangeWorld();
}

// Checks the limit itself, because a swipe arrives here without passing through the arrow button.
void BattlePage::GoRight() {
    if (_locationToShowIndex + 1 >= LocationCount()) return;
    ++_locationToShowIndex;
    ChangeWorld();
}

void BattlePage::dump(engine::DumpWriter& w) const {
    w.set("shown", _locationToShowIndex);
    w.set("toPlay", _locationToPlayIndex);
    w.set("level", levelIndex);
    w.set("cheat", _cheat);
}

// Remembers the resting height and builds the endless bob from two legs with absolute targets, so
// the loops do not drift. From y 100 with a distance of 15 it goes to 115 and back to 100, each
// leg taking `duration`.
void UpDownMovement::onStarted() {
    auto& tweens = engine().tweens();
    // On a canvas by the anchored position: the local one follows the layout of the moment.
    const bool rect = transform().isRect();
    const engine::Vec3 at = transform().localPosition();
    _originalPosition = rect ? transform().anchoredPosition() : engine::Vec2{at.x, at.y};
    auto leg = [&](float y) {
        return rect ? tweens.anchorPosY(transform(), y, duration)
                    : tweens.moveLocalY(transform(), y, duration);
    };
    _movementSequence = tweens.sequence();
    _movementSequence.append(leg(_originalPosition.y + moveDistance).ease(engine::Ease::InOutSine))
        .append(leg(_originalPosition.y).ease(engine::Ease::InOutSine))
        .loops(-1)
        .realTime();
    built_ = true;
}

// The sequence loops without end, so it has to be stopped before its transform goes away. built_
// is false when the object is destroyed before onStarted, and there is then nothing to kill.
void UpDownMovement::onDestroyed() {
    if (built_) _movementSequence.kill();
}

} // namespace GameAssets::Scripts::UI::MainMenu::BattlePageUI

namespace GameAssets::Scripts::UI {

void LocationSwapper::inject(engine::Container& container) {
    _locationsConfig = container.tryResolve<Stages::LocationsConfig>();
}

// Leaves the image as it is when there is no configuration or no location. With three locations a
// saved 1 shows index 1, while 5 or a negative value shows index 2.
void LocationSwapper::onCreated() {
    auto* image = backgroundImage.get();
    if (!image || !_locationsConfig || _locationsConfig->locations.empty()) return;
    const int saved = Tesk::Saves::Int.at(Tesk::Key_Save::location)->Value();
    // A saved location past the list (a shorter configuration than the save's) shows the last.
    const size_t index = saved >= 0 && size_t(saved) < _locationsConfig->locations.size()
                             ? size_t(saved)
                             : _locationsConfig->locations.size() - 1;
    image->setSprite(engine().sprites().find(_locationsConfig->locations[index].backgroundSprite));
}

} // namespace GameAssets::Scripts::UI
