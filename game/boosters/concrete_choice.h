// One of the three places of the one-of-three choice: a controller that tracks the offered
// booster and applies it when pressed, and the card view built from the booster's card
// template. A magic booster's card shows the six slots of the reel it boosts, with a badge on
// each slot that will grow; the other cards show an icon, a title and a text.
//
// Order on a press: the controller's press action is attached when the card is made, before
// the button base attaches its click handling (when the card first runs). So a press raises
// the booster's event at once, then plays the click and, a tenth of a second later, starts
// the screen's closing sequence, which finds the card marked (UseChoice).
#pragma once

#include <optional>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "framework/localization/localized_string.h"
#include "framework/ui/button_handler.h"
#include "game/boosters/booster.h"

namespace engine {
class Image;
class Text;
class Transform;
using RectTransform = Transform;
} // namespace engine

namespace GameAssets::Scripts::Boosters {

class ChoiceScreen;

class IconHandler : public engine::Component {
public:
    engine::Image* substrateImage = nullptr;
    engine::Image* abilityImage = nullptr;
    engine::Text* amountText = nullptr;
    // The first child: a badge, hidden in the template, whose text shows the increase.
    engine::GameObject* Badge() const;
    std::string typeName() const override { return "IconHandler"; }
};

// One line of a card's explanation: a text key and the values it shows.
using CardLine = Tesk::TextLine;

class ConcreteChoiceView : public Tesk::ButtonHandler {
public:
    engine::Image* backgroundImage = nullptr;
    engine::Image* backlightImage = nullptr;
    engine::Text* description = nullptr;
    engine::Text* header = nullptr;
    engine::RectTransform* content = nullptr;
    std::vector<IconHandler*> icons;
    std::vector<IconHandler*> reelImages; // the six slot icons of the magic layout, in slot order
    // Lines that say what the booster does with its numbers, filled in order from `explain`
    // (set by the card's template); a line left without text is hidden.
    std::vector<engine::Text*> details;
    std::function<std::vector<CardLine>(const Booster&)> explain;

    engine::Text* Header() const { return header; }
    engine::Image* BackgroundImage() const { return backgroundImage; }
    engine::RectTransform* Content() const { return content; }

    void Subscribe(std::function<void()> callback);
    void EnableButton(bool isInteractable);
    void ChangeView(const Booster& booster);
    // The element of the booster shown, once one is.
    std::optional<MagicClass> ShownElement() const { return shownElement_; }
    void SetScreen(ChoiceScreen* screen) { _choiceScreen = screen; }

    std::string typeName() const override { return "ConcreteChoiceView"; }
    void dump(engine::DumpWriter& w) const override;

protected:
    void OnClick() override;

private:
    ChoiceScreen* _choiceScreen = nullptr;
    std::string shownBooster_;
    std::optional<MagicClass> shownElement_;
};

class ConcreteChoiceController {
public:
    explicit ConcreteChoiceController(EventBusSystem::EventBus* eventBus) : _eventBus(eventBus) {}

    ConcreteChoiceView* View() const { return _view.get(); }
    const std::shared_ptr<Booster>& TrackedBooster() const { return _trackedBooster; }
    bool UseChoice = false;

    void SetView(ConcreteChoiceView* view);
    void SetModel(std::shared_ptr<Booster> booster);
    void UpdateView();
    // The press action: marks this card and raises the booster's event, once per offer.
    void UseBooster();
    // Forgets the card and the booster (the card was destroyed, or this place is not used).
    void Clear();

private:
    EventBusSystem::EventBus* _eventBus;
    engine::Handle<ConcreteChoiceView> _view;
    std::shared_ptr<Booster> _trackedBooster;
    // What a card's press callback holds: the callback may be run after this controller went.
    std::shared_ptr<ConcreteChoiceController*> self_ = std::make_shared<ConcreteChoiceController*>(this);
};

} // namespace GameAssets::Scripts::Boosters
