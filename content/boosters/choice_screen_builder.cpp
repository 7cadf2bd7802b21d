#include "content/boosters/choice_screen_builder.h"

#include "content/boosters/card_keys.h"
#include "content/scenes/scenes.h"
#include "content/ui/ui_builder.h"
#include "engine/ui/canvas.h"

namespace content {

using engine::Color;
using namespace GameAssets::Scripts::Boosters;

ChoiceScreen* buildChoiceScreen(engine::Engine& engine, Zor::SlotGame* slotGame,
                                const BoosterCatalogue& catalogue) {
    engine::GameObject* root = ui::canvas(engine, "ChoiceScreen", catalogue.timings.sortingOrder);
    // Built inactive: the screen reads its panel and fields when it is first created.
    root->setActive(false);
    // Clear and hidden until the first opening fades it in.
    engine::Image* panel =
        ui::image(root->transform(), "Panel", {0, 0}, {0, 0}, Color::rgba8(8, 6, 20).withAlpha(0));
    ui::stretch(panel->transform());
    panel->gameObject().setActive(false);
    // The panel takes the pointer, so nothing of the battle behind it can be pressed.
    engine::Text* header = ui::label(panel->transform(), "Header", ui::loc("booster_choice_title"), 60,
                                     {0, 420}, {1000, 90}, Color::rgba8(255, 222, 120), true);
    engine::GameObject* cards = ui::rectObject(panel->transform(), "Cards", {0, 0}, {1080, 600});
    if (!developerKeys()) cards->addComponent<CardKeys>();

    auto* controller = root->addComponent<ChoiceController>();
    controller->boostersHolder = catalogue.holder;
    controller->slotGame = slotGame;
    controller->cardSpacing = catalogue.cardSpacing;
    controller->cardsParent = &cards->transform();
    auto* screen = root->addComponent<ChoiceScreen>();
    screen->timings = catalogue.timings;
    screen->header = header;
    screen->canvas = root->getComponent<engine::Canvas>();
    screen->choiceController = controller;
    root->setActive(true);
    return screen;
}

} // namespace content
