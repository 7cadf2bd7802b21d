#include "content/boosters/booster_cards.h"

#include "content/style/style.h"
#include "content/ui/ui_builder.h"
#include "engine/ui/button.h"
#include "game/boosters/concrete_choice.h"

namespace content {

using engine::Color;
using engine::Vec2;
using GameAssets::Scripts::Boosters::ConcreteChoiceView;
using GameAssets::Scripts::Boosters::IconHandler;

namespace {

constexpr int kSlots = 6;
constexpr float kSlotStep = 66;
constexpr float kSlotTop = 140;
// A slot's amount sits this far right of its icon; its badge starts the screen's badge shift
// (130) further right and slides onto it.
constexpr float kAmountOffset = 70;
constexpr float kBadgeStart = kAmountOffset + 130;

// The card's root (the pressable area) and its content, which the screen scales and moves.
ConcreteChoiceView* cardBase(engine::GameObject& root) {
    auto& rect = root.rectTransform();
    rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.setSizeDelta(kBoosterCardSize);
    auto* hit = root.addComponent<engine::Image>();
    hit->setColor(Color::clear());
    root.addComponent<engine::Button>();
    auto* view = root.addComponent<ConcreteChoiceView>();

    engine::GameObject* content = ui::rectObject(root.transform(), "Content", {0, 0}, kBoosterCardSize);
    view->content = &content->transform();
    view->backlightImage =
        ui::image(content->transform(), "Backlight", {0, 0}, kBoosterCardSize + Vec2{40, 40}, Color::clear());
    view->backgroundImage = ui::image(content->transform(), "Background", {0, 0}, kBoosterCardSize,
                                      Color::white(), "ui/panel/light", true);
    for (engine::Image* img : {view->backlightImage, view->backgroundImage})
        img->setRaycastTarget(false);
    return view;
}

IconHandler* icon(engine::Transform& parent, const std::string& name, Vec2 at, float size) {
    engine::GameObject* o = ui::rectObject(parent, name, at, {size, size});
    auto* handler = o->addComponent<IconHandler>();
    return handler;
}

} // namespace

BoosterCardTemplates boosterCardTemplates() {
    BoosterCardTemplates out;
    out.plain = engine::ObjectTemplate("BoosterCard", [](engine::GameObject& root) {
        ConcreteChoiceView* view = cardBase(root);
        engine::Transform& content = *view->content;
        view->header =
            ui::label(content, "Header", std::string(), 44, {0, 196}, {280, 64}, style::kInk, true);
        IconHandler* ic = icon(content, "Icon", {0, 30}, 200);
        ic->substrateImage = ui::image(ic->transform(), "Substrate", {0, 0}, {200, 200}, Color::white(),
                                       "ui/panel/dark", true);
        ic->abilityImage = ui::image(ic->transform(), "Ability", {0, 0}, {150, 150}, Color::white());
        ic->amountText = ui::label(ic->transform(), "Amount", std::string(), 40, {60, -70}, {80, 50},
                                   Color::white(), true);
        for (engine::Image* img : {ic->substrateImage, ic->abilityImage})
            img->setRaycastTarget(false);
        view->icons.push_back(ic);
        view->description = ui::label(content, "Description", std::string(), style::kTextSmall, {0, -170},
                                      {300, 60}, style::kInk, true);
    });
    out.magic = engine::ObjectTemplate("MagicBoosterCard", [](engine::GameObject& root) {
        ConcreteChoiceView* view = cardBase(root);
        engine::Transform& content = *view->content;
        view->header =
            ui::label(content, "Header", std::string(), 32, {0, 208}, {290, 56}, style::kInk, true);
        for (int k = 0; k < kSlots; ++k) {
            IconHandler* ic =
                icon(content, "Slot" + std::to_string(k), {-90, kSlotTop - kSlotStep * float(k)}, 60);
            // The badge first: the slot's first child, drawn under the amount it slides onto.
            engine::Image* badge = ui::image(ic->transform(), "Badge", {kBadgeStart, 0}, {76, 46},
                                             Color::white(), "ui/button/green", true);
            badge->setRaycastTarget(false);
            ui::label(badge->transform(), "Text", std::string("+1"), 30, {0, 2}, {76, 46}, Color::white(),
                      true);
            badge->gameObject().setActive(false);
            ic->abilityImage = ui::image(ic->transform(), "Ability", {0, 0}, {60, 60}, Color::white());
            ic->abilityImage->setRaycastTarget(false);
            ic->amountText = ui::label(ic->transform(), "Amount", std::string(), 36, {kAmountOffset, 0},
                                       {70, 50}, style::kInk, true);
            view->reelImages.push_back(ic);
        }
    });
    return out;
}

} // namespace content
