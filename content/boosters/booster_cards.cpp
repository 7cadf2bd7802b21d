/*
 * Builds the two booster card templates and works out the texts they show. Both start from
 * cardBase, which makes the pressable root, the view and its artwork; each then adds its own
 * labels and icons and stores them in the view's fields. The view also receives explainBooster as
 * a function, so the lines follow the reel and upgrade data at the moment of the call. Nothing
 * here changes a booster or a reel.
 */
#include "content/boosters/booster_cards.h"

#include <algorithm>
#include <cmath>

#include "content/magic/magic_facts.h"
#include "content/style/style.h"
#include "content/ui/info_panel.h"
#include "content/ui/ui_builder.h"
#include "engine/ui/button.h"
#include "game/boosters/concrete_choice.h"
#include "game/slot_machine/slot_game.h"
#include "game/slot_machine/uisg_reel.h"

namespace content {

using engine::Color;
using engine::Vec2;
using GameAssets::Scripts::Boosters::Booster;
using GameAssets::Scripts::Boosters::CardLine;
using GameAssets::Scripts::Boosters::ConcreteChoiceView;
using GameAssets::Scripts::Boosters::IconHandler;
using GameAssets::Scripts::Boosters::MagicBooster;

namespace {

constexpr int kSlots = 6;
constexpr float kSlotStep = 54;
// Slot centres step down from here: 132, 78, 24, -30, -84 and -138. A new top, step or count must
// keep the last slot above the magic card's detail line at -200.
constexpr float kSlotTop = 132;
constexpr float kSlotSize = 56;
constexpr float kLineWidth = 300;
constexpr float kLineHeight = 42;
// A slot's amount sits this far right of its icon; its badge starts the screen's badge shift
// (130) further right and slides onto it.
constexpr float kAmountOffset = 70;
// 70 + 130 = 200 from the slot's centre. With slots at x = -90 the badge starts at 110 and, being
// 76 wide, reaches 148, still inside the card's half width of 160.
constexpr float kBadgeStart = kAmountOffset + 130;

// The card's root (the pressable area) and its content, which the screen scales and moves.
ConcreteChoiceView* cardBase(engine::GameObject& root) {
    auto& rect = root.rectTransform();
    rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.setSizeDelta(kBoosterCardSize);
    auto* hit = root.addComponent<engine::Image>();
    // Invisible, but it takes the pointer for the whole card, since the artwork below gives up its
    // raycasts.
    hit->setColor(Color::clear());
    root.addComponent<engine::Button>();
    auto* view = root.addComponent<ConcreteChoiceView>();
    // Works from the card it is handed and captures nothing; without a view or a shown element
    // there is no info. The cooldown factor is applied to a fresh answer on each call, so asking
    // twice does not shorten it twice.
    root.addComponent<InfoSource>()->info = [](engine::GameObject& card) -> std::optional<MagicInfo> {
        const auto* shown = card.getComponent<ConcreteChoiceView>();
        if (!shown || !shown->ShownElement()) return std::nullopt;
        const auto element = *shown->ShownElement();
        std::optional<MagicInfo> info = reelMagicInfo(element);
        // The reel of that element in the battle, if there is one already, cools down as
        // the time boosters picked for it make it.
        if (info)
            if (const auto* game = card.engine().findComponent<Zor::SlotGame>())
                for (const Zor::UISGReel* reel : game->Reels)
                    if (reel && reel->magicClass == element) info->cooldown *= reel->CooldownFactor();
        return info;
    };

    engine::GameObject* content = ui::rectObject(root.transform(), "Content", {0, 0}, kBoosterCardSize);
    view->content = &content->transform();
    // Made before the background, so it is drawn beneath it; 40 larger both ways, it can show as a
    // rim of 20 on each side.
    view->backlightImage =
        ui::image(content->transform(), "Backlight", {0, 0}, kBoosterCardSize + Vec2{40, 40}, Color::clear());
    view->backgroundImage = ui::image(content->transform(), "Background", {0, 0}, kBoosterCardSize,
                                      Color::white(), "ui/panel/light", true);
    for (engine::Image* img : {view->backlightImage, view->backgroundImage})
        img->setRaycastTarget(false);
    return view;
}

// Makes only the object and its handler. The caller adds the images and the amount under it and
// stores them in the handler; the magic card sets no substrate.
IconHandler* icon(engine::Transform& parent, const std::string& name, Vec2 at, float size) {
    engine::GameObject* o = ui::rectObject(parent, name, at, {size, size});
    auto* handler = o->addComponent<IconHandler>();
    return handler;
}

engine::Text* line(engine::Transform& parent, const std::string& name, float y, bool bold = false) {
    return ui::label(parent, name, std::string(), style::kTextSmall, {0, y}, {kLineWidth, kLineHeight},
                     style::kInk, bold);
}

Tesk::TextArg number(int value) {
    return Tesk::TextArg::plain(std::to_string(value));
}

} // namespace

// An empty list means there is nothing to say: no facts for the new reel's magic, no reel behind a
// magic booster, or a kind without a case.
std::vector<CardLine> explainBooster(const Booster& booster) {
    using GameAssets::Scripts::BoosterType;
    switch (booster.Kind()) {
    case BoosterType::NewReel: {
        // The magic the new reel mostly casts, as strong as the upgrades made it.
        const auto facts = magicFacts(booster.magicClass, mainGradeOfReel(booster.magicClass));
        if (!facts) return {};
        return {{facts->nameKey, {}},
                {"card_damage", {number(facts->damage)}},
                {"card_cooldown", {number(facts->cooldown)}}};
    }
    case BoosterType::TimeDecrease: {
        // Rounded, not cut: with a factor of 0.8, for example, 1 - 0.8 can come out just under
        // 0.2, which a plain int conversion would turn into 19 instead of 20.
        const int percent = int(std::lround((1 - Zor::UISGReel::kBoosterCooldownFactor) * 100));
        return {{"booster_time_percent", {number(percent)}},
                {"booster_time_reel", {Tesk::TextArg::key(elementNameKey(booster.magicClass))}}};
    }
    case BoosterType::BoostMagic: {
        // The cast rests on Kind() alone, so a class that answers BoostMagic has to derive from
        // MagicBooster.
        const auto& magic = static_cast<const MagicBooster&>(booster);
        const Zor::UISGReel* reel = magic.Reel();
        if (!reel) return {};
        // Each boosted slot's casts, now and after the pick, in slot order.
        std::vector<int> slots = magic.indexes;
        // Sorts a copy, so the booster keeps its own order. With indexes {4, 1}, an increase of 1,
        // and amounts of 2 in slot 1 and 3 in slot 4, the text becomes "2→3   3→4".
        std::sort(slots.begin(), slots.end());
        std::string changes;
        for (int index : slots) {
            // An index outside the reel's slots is left out; if none remains, the line is still
            // returned, with an empty list of changes.
            if (index < 0 || size_t(index) >= reel->startInfo.size()) continue;
            const int amount = reel->startInfo[size_t(index)].amount;
            if (!changes.empty()) changes += "   ";
            changes += std::to_string(amount) + "→" + std::to_string(amount + magic.increaseAmount);
        }
        return {{"booster_magic_change", {Tesk::TextArg::plain(changes)}}};
    }
    }
    return {};
}

BoosterCardTemplates boosterCardTemplates() {
    BoosterCardTemplates out;
    out.plain = engine::ObjectTemplate("BoosterCard", [](engine::GameObject& root) {
        ConcreteChoiceView* view = cardBase(root);
        engine::Transform& content = *view->content;
        view->header =
            ui::label(content, "Header", std::string(), 44, {0, 196}, {280, 64}, style::kInk, true);
        IconHandler* ic = icon(content, "Icon", {0, 85}, 150);
        ic->substrateImage = ui::image(ic->transform(), "Substrate", {0, 0}, {150, 150}, Color::white(),
                                       "ui/panel/dark", true);
        ic->abilityImage = ui::image(ic->transform(), "Ability", {0, 0}, {112, 112}, Color::white());
        ic->amountText = ui::label(ic->transform(), "Amount", std::string(), 40, {45, -52}, {80, 50},
                                   Color::white(), true);
        for (engine::Image* img : {ic->substrateImage, ic->abilityImage})
            img->setRaycastTarget(false);
        view->icons.push_back(ic);
        view->description = line(content, "Description", -22, true);
        // Three lines at -72, -118 and -164, because explainBooster's longest answer, the new
        // reel's, has three.
        for (int k = 0; k < 3; ++k)
            view->details.push_back(line(content, "Detail" + std::to_string(k), -72 - 46 * float(k)));
        view->explain = explainBooster;
    });
    out.magic = engine::ObjectTemplate("MagicBoosterCard", [](engine::GameObject& root) {
        ConcreteChoiceView* view = cardBase(root);
        engine::Transform& content = *view->content;
        view->header =
            ui::label(content, "Header", std::string(), 44, {0, 226}, {280, 56}, style::kInk, true);
        view->description = line(content, "Description", 182, true);
        for (int k = 0; k < kSlots; ++k) {
            IconHandler* ic =
                icon(content, "Slot" + std::to_string(k), {-90, kSlotTop - kSlotStep * float(k)}, kSlotSize);
            // The badge first: the slot's first child, drawn under the amount it slides onto.
            engine::Image* badge = ui::image(ic->transform(), "Badge", {kBadgeStart, 0}, {76, 46},
                                             Color::white(), "ui/button/green", true);
            badge->setRaycastTarget(false);
            ui::label(badge->transform(), "Text", std::string("+1"), 30, {0, 2}, {76, 46}, Color::white(),
                      true);
            badge->gameObject().setActive(false);
            ic->abilityImage =
                ui::image(ic->transform(), "Ability", {0, 0}, {kSlotSize, kSlotSize}, Color::white());
            ic->abilityImage->setRaycastTarget(false);
            ic->amountText = ui::label(ic->transform(), "Amount", std::string(), 36, {kAmountOffset, 0},
                                       {70, 50}, style::kInk, true);
            // Added from slot 0 down, so the position in reelImages is the slot's index.
            view->reelImages.push_back(ic);
        }
        view->details.push_back(line(content, "Detail0", -200));
        view->explain = explainBooster;
    });
    return out;
}

} // namespace content
