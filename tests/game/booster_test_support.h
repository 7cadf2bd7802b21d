// Boosters and a one-of-three screen for tests, built as the battle builds them but with
// plain card objects: a card is a pressable rectangle with its content, a header, a text and
// one icon (plain layout) or six slot icons, each with a hidden "+N" badge as its first child
// (magic layout).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object_template.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/boosters/booster.h"
#include "game/boosters/choice_screen.h"
#include "game/boosters/concrete_choice.h"

namespace booster_testing {

using namespace GameAssets::Scripts;
using namespace GameAssets::Scripts::Boosters;

// The fixed size of 100 by 100 gives each part a real area. Callers that need another size set it
// on their own object.
inline engine::GameObject* rect(engine::Engine& e, engine::Transform& parent, const std::string& name) {
    engine::GameObject* o = e.createObject(name, &parent);
    o->rectTransform().setSizeDelta({100, 100});
    return o;
}

// The order of creation matters: the badge is made before the images so that it becomes the icon's
// first child. Without a badge, the first child is the ability image.
inline IconHandler* icon(engine::Engine& e, engine::Transform& parent, const std::string& name, bool badge) {
    engine::GameObject* o = rect(e, parent, name);
    auto* h = o->addComponent<IconHandler>();
    if (badge) {
        engine::GameObject* b = rect(e, o->transform(), "Badge");
        // The badge's text sits on a child, so it has to be searched for with inactive objects
        // included while the badge is hidden.
        rect(e, b->transform(), "Text")->addComponent<engine::Text>();
        b->setActive(false);
    }
    h->abilityImage = rect(e, o->transform(), "Ability")->addComponent<engine::Image>();
    h->substrateImage = rect(e, o->transform(), "Substrate")->addComponent<engine::Image>();
    // The "?" is a marker: a test that later finds an empty text or a number knows that the card
    // code has written it.
    h->amountText = rect(e, o->transform(), "Amount")->addComponent<engine::Text>(std::string("?"));
    return h;
}

// The builder runs at each instantiate, after this function has returned, so it captures the flag
// by value. Each run makes new objects and fills the new view's fields.
inline engine::ObjectTemplate cardTemplate(bool magic) {
    return engine::ObjectTemplate(magic ? "MagicCard" : "Card", [magic](engine::GameObject& root) {
        engine::Engine& e = root.engine();
        root.rectTransform().setSizeDelta({300, 500});
        root.addComponent<engine::Image>();
        root.addComponent<engine::Button>();
        auto* view = root.addComponent<ConcreteChoiceView>();
        engine::GameObject* content = rect(e, root.transform(), "Content");
        // The content is a separate object below the root. The closing animation scales and moves
        // it while the card's root keeps its place in the row.
        view->content = &content->transform();
        view->backgroundImage = rect(e, content->transform(), "Background")->addComponent<engine::Image>();
        view->header =
            rect(e, content->transform(), "Header")->addComponent<engine::Text>(std::string("header"));
        view->description =
            rect(e, content->transform(), "Description")->addComponent<engine::Text>(std::string("text"));
        // Fills just one of the two lists: six entries in reelImages for the magic layout, or one
        // in icons for the plain layout. The other list stays empty.
        if (magic)
            for (int k = 0; k < 6; ++k)
                view->reelImages.push_back(icon(e, content->transform(), "Slot" + std::to_string(k), true));
        else
            view->icons.push_back(icon(e, content->transform(), "Icon", false));
    });
}

// Derives the texts from the id, so "m" gives the description "desc_m" and a test can tell which
// booster a card shows.
template <class T> std::shared_ptr<T> booster(MagicClass c, int weight, const std::string& id) {
    auto b = std::make_shared<T>();
    b->magicClass = c;
    b->weight = weight;
    b->id = id;
    b->description = "desc_" + id;
    b->abilitySprite = "ability";
    b->substrateSprite = "substrate";
    // The layout follows the exact type T. A class derived from MagicBooster would get the plain
    // card here, because is_same_v does not look at base classes.
    b->cardTemplate = cardTemplate(std::is_same_v<T, MagicBooster>);
    return b;
}

// cards is how many of the reel's slots are picked, and increase is what each picked slot gains.
// With 2 and 3, two of the six slots go up by 3 and show a "+3" badge.
inline std::shared_ptr<MagicBooster> magicBooster(MagicClass c, int weight, const std::string& id, int cards,
                                                  int increase) {
    auto b = booster<MagicBooster>(c, weight, id);
    b->cardsAmount = cards;
    b->increaseAmount = increase;
    return b;
}

// The screen as the battle has it: inactive while it is put together, then started.
struct Screen {
    // These pointers own nothing. The objects belong to the engine passed to buildScreen and are
    // usable only while it lives.
    ChoiceScreen* screen = nullptr;
    ChoiceController* controller = nullptr;
    engine::GameObject* root = nullptr;
};

// Takes a share in the holder but only borrows the game, so the caller must keep the game alive
// for as long as the screen is used.
inline Screen buildScreen(engine::Engine& e, std::shared_ptr<BoostersHolder> holder, Zor::SlotGame* game,
                          ChoiceScreenTimings timings = {}) {
    Screen s;
    s.root = e.createObject("ChoiceScreen");
    s.root->rectTransform();
    s.root->setActive(false);
    s.root->addComponent<engine::Canvas>();
    engine::GameObject* panel = rect(e, s.root->transform(), "Panel");
    // Starts fully transparent, with an alpha of 0.
    panel->addComponent<engine::Image>()->setColor(engine::Color{0, 0, 0, 0});
    auto* header = rect(e, panel->transform(), "Header")->addComponent<engine::Text>(std::string("title"));
    engine::GameObject* cards = rect(e, panel->transform(), "Cards");
    s.controller = s.root->addComponent<ChoiceController>();
    s.controller->boostersHolder = std::move(holder);
    s.controller->slotGame = game;
    s.controller->cardsParent = &cards->transform();
    s.screen = s.root->addComponent<ChoiceScreen>();
    s.screen->timings = timings;
    s.screen->header = header;
    s.screen->canvas = s.root->getComponent<engine::Canvas>();
    s.screen->choiceController = s.controller;
    // Has to come after the assignments above: activation wakes the controller and the screen,
    // which then find their holder, game, parent and timings in place.
    s.root->setActive(true);
    return s;
}

} // namespace booster_testing
