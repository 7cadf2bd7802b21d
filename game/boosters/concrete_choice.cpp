#include "game/boosters/concrete_choice.h"

#include <cctype>

#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/localization/localized_string.h"
#include "game/boosters/choice_screen.h"
#include "game/slot_machine/uisg_reel.h"

namespace GameAssets::Scripts::Boosters {

namespace {

void showSprite(engine::Image* image, const std::string& sprite) {
    // An empty sprite name leaves the picture the image already has.
    if (!image || sprite.empty()) return;
    image->setSprite(image->engine().sprites().find(sprite));
}

// A text of the card, by its key, in the current language (following language changes).
void showKey(engine::Text* text, const std::string& key) {
    if (!text) return;
    auto* localized = text->gameObject().getComponent<Tesk::LocalizedString>();
    // Added once and found again on later calls, so a text never carries two localizers.
    if (!localized) localized = text->gameObject().addComponent<Tesk::LocalizedString>();
    text->setText(key);
    localized->SetKey(key);
}

// "element_air", ...: the element's name as the player reads it.
std::string elementKey(MagicClass c) {
    std::string name = ToString(c);
    // The cast matters because tolower has undefined behaviour for negative char values.
    for (char& ch : name)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return "element_" + name;
}

// "+3". Appended rather than concatenated: GCC 12 at -O2 misreads `"+" + std::to_string(n)`
// as an overlapping copy.
std::string badgeText(int increase) {
    std::string text = "+";
    text.append(std::to_string(increase));
    return text;
}

} // namespace

engine::GameObject* IconHandler::Badge() const {
    const auto& children = transform().children();
    return children.empty() ? nullptr : children.front().get();
}

void ConcreteChoiceView::Subscribe(std::function<void()> callback) {
    if (engine::Button* b = button()) b->onClick.add(std::move(callback));
}

void ConcreteChoiceView::EnableButton(bool isInteractable) {
    // A card is pressable from the frame it opens in, before its first start step: without its
    // click handling by then, a press would apply the booster and never close the screen.
    if (isInteractable) AttachClick();
    if (engine::Button* b = button()) b->setInteractable(isInteractable);
}

void ConcreteChoiceView::ChangeView(const Booster& booster) {
    shownBooster_ = booster.id;
    shownElement_ = booster.magicClass;
    const std::vector<CardLine> lines = explain ? explain(booster) : std::vector<CardLine>();
    for (size_t i = 0; i < details.size(); ++i)
        Tesk::ShowLine(details[i], i < lines.size() ? &lines[i] : nullptr);
    showSprite(backgroundImage, booster.backgroundSprite);
    if (const auto* magic = dynamic_cast<const MagicBooster*>(&booster)) {
        // The element on top; the description may show the increase as {0}.
        showKey(header, elementKey(booster.magicClass));
        const CardLine raise{booster.description,
                             {Tesk::TextArg::plain(std::to_string(magic->increaseAmount))}};
        Tesk::ShowLine(description, &raise);
        for (IconHandler* icon : reelImages)
            if (engine::GameObject* badge = icon ? icon->Badge() : nullptr)
                if (auto* text = badge->getComponentInChildren<engine::Text>(true))
                    text->setText(badgeText(magic->increaseAmount));
        if (const Zor::UISGReel* reel = magic->Reel()) {
            std::vector<Zor::ReelIconView> views;
            for (IconHandler* icon : reelImages)
                views.push_back({icon ? icon->abilityImage : nullptr, icon ? icon->amountText : nullptr});
            reel->SetReelIcons(views);
            for (int index : magic->indexes)
                if (index >= 0 && size_t(index) < reelImages.size() && reelImages[size_t(index)])
                    if (engine::GameObject* badge = reelImages[size_t(index)]->Badge())
                        badge->setActive(true);
        } else {
            // A pre-made offer named a booster for an element without a reel: no slots to show.
            for (IconHandler* icon : reelImages)
                if (icon) icon->gameObject().setActive(false);
        }
        return;
    }
    for (IconHandler* icon : icons) {
        if (!icon) continue;
        showSprite(icon->substrateImage, booster.substrateSprite);
        if (icon->amountText) icon->amountText->setText(std::string());
        showSprite(icon->abilityImage, booster.abilitySprite);
    }
    showKey(description, booster.description);
    showKey(header, elementKey(booster.magicClass));
}

void ConcreteChoiceView::OnClick() {
    if (_choiceScreen) _choiceScreen->CloseWindow();
}

void ConcreteChoiceView::dump(engine::DumpWriter& w) const {
    w.set("booster", shownBooster_);
    auto* self = const_cast<ConcreteChoiceView*>(this);
    if (engine::Button* b = self->button()) w.set("interactable", b->interactable());
}

void ConcreteChoiceController::SetView(ConcreteChoiceView* view) {
    // Passing null drops the card held so far. The card is kept as a handle, so users of it check
    // for null.
    _view = view ? view->handle<ConcreteChoiceView>() : engine::Handle<ConcreteChoiceView>();
    if (!view) return;
    // The callback holds the token weakly: once the controller is destroyed the lock fails and the
    // press does nothing.
    std::weak_ptr<ConcreteChoiceController*> self = self_;
    view->Subscribe([self] {
        if (auto s = self.lock()) (*s)->UseBooster();
    });
    // The card stays unpressable until EnableButton(true) is called.
    view->EnableButton(false);
}

void ConcreteChoiceController::SetModel(std::shared_ptr<Booster> booster) {
    _trackedBooster = std::move(booster);
    // A mark left from the previous offer would make the closing sequence take this card for the
    // pressed one.
    UseChoice = false;
    UpdateView();
}

void ConcreteChoiceController::UpdateView() {
    if (ConcreteChoiceView* view = _view.get(); view && _trackedBooster) view->ChangeView(*_trackedBooster);
}

void ConcreteChoiceController::UseBooster() {
    // A second press of the same card (a double tap within the click delay) applies nothing
    // more: one card, one booster per choice.
    if (UseChoice) return;
    UseChoice = true;
    if (_trackedBooster && _eventBus) _trackedBooster->RaiseStoredEvent(*_eventBus);
}

// The bus and the self_ token are kept, so the same controller can take a new view and booster for
// the next offer.
void ConcreteChoiceController::Clear() {
    _view = {};
    _trackedBooster.reset();
    UseChoice = false;
}

} // namespace GameAssets::Scripts::Boosters
