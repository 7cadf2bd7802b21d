/*
 * Builds an offer of booster cards, waits for a press and plays the closing animation as a chain
 * of routines. A choice runs from OpeningSequence, which fills the places through InitChoices and
 * makes the cards live, to CloseWindow, ClosingSequence and one of two finishes. EndOfChoice is
 * the common exit, reached also when there is nothing to offer. The routines and the event
 * handlers share a few flags: inChoice_ spans the whole choice, waitingForPress_ and closing_ mark
 * its phases, and _active tells QueueProcessing when the opening it started is over.
 */
#include "game/boosters/choice_screen.h"

#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/tweens/tween_manager.h"
#include "engine/tweens/widget_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/slot_machine/slot_game.h"
#include "game/slot_machine/uisg_reel.h"

namespace GameAssets::Scripts::Boosters {

using namespace EventBusSystem;
using engine::waitRealSeconds;

namespace {

constexpr engine::Vec3 kZero{0, 0, 0};
constexpr engine::Vec3 kOne{1, 1, 1};

engine::Vec3 uniform(float s) {
    return {s, s, s};
}

} // namespace

// ---- ChoiceController ----

void ChoiceController::inject(engine::Container& container) {
    _eventBus = container.tryResolve<EventBus>();
}

// Runs from the screen's onCreated, or from InitChoices when that comes first. The places keep the
// bus pointer held at this moment, and the provider is given boostersHolder and slotGame here, so
// all three must be set before. A repeated call starts the choice count again at 0.
void ChoiceController::Init() {
    _choiceRandomizerService = std::make_unique<RandomChoiceProvider>(boostersHolder, slotGame);
    _concreteChoices.clear();
    for (int i = 0; i < RandomChoiceProvider::NumberOfChoices; ++i)
        _concreteChoices.push_back(std::make_unique<ConcreteChoiceController>(_eventBus));
    _choiceNumber = 0;
}

// Counts places whose card can still be reached through its view handle, so a place left over by a
// short offer does not count. OpeningSequence skips the choice when the result is 0.
int ChoiceController::CardCount() const {
    int n = 0;
    for (const auto& c : _concreteChoices)
        if (c->View()) ++n;
    return n;
}

void ChoiceController::InitChoices() {
    if (!_choiceRandomizerService) Init();
    std::vector<std::shared_ptr<Booster>> boosters = _choiceRandomizerService->GetBoostersSet(_choiceNumber);
    // Filtered before the layout is worked out, so that the remaining cards are centred without a
    // gap for the dropped one.
    std::erase_if(boosters, [](const std::shared_ptr<Booster>& b) {
        if (b && b->CardTemplate()) return false;
        engine::log::warning("ChoiceController: booster '" + (b ? b->id : std::string("?")) +
                             "' has no card and is not offered");
        return true;
    });
    // Every place is emptied first: an offer of two fills places 0 and 1, and place 2 must not
    // keep the booster or view of an earlier offer.
    for (auto& c : _concreteChoices)
        c->Clear();
    // Centres the row on x = 0. With a spacing of 340, three cards stand at -340, 0 and 340, two
    // at -170 and 170, one at 0. For an empty offer the value is not used, as the loop below makes
    // no card.
    const float first = -cardSpacing * float(boosters.size() - 1) * 0.5f;
    for (size_t i = 0; i < boosters.size() && i < _concreteChoices.size(); ++i) {
        Booster& booster = *boosters[i];
        // Comes before SetModel, which draws the card at once and reads the booster's reel and
        // slot indexes for it.
        if (slotGame) booster.GetUpgradedSlots(*slotGame);
        engine::GameObject* card =
            booster.CardTemplate().instantiate(engine(), cardsParent ? cardsParent : &transform());
        card->setName("Card" + std::to_string(i));
        card->transform().setAnchoredPosition({first + cardSpacing * float(i), 0});
        ConcreteChoiceController& place = *_concreteChoices[i];
        // The view goes in before the model: SetModel updates the card straight away and would
        // find no view to fill. SetView also attaches the press action and leaves the button
        // disabled until the opening enables it.
        place.SetView(card->getComponent<ConcreteChoiceView>());
        place.SetModel(boosters[i]);
    }
    // Advances even when no card could be made, so the next offer is asked for under a new number.
    _choiceNumber += 1;
}

// ---- ChoiceScreen ----

void ChoiceScreen::inject(engine::Container& container) {
    _eventBus = container.tryResolve<EventBus>();
}

void ChoiceScreen::Subscribe() {
    // Without a bus the opening choice still runs from onStarted, but no stage end reaches the
    // screen and EndOfChoice raises nothing.
    if (!_eventBus) return;
    _eventBus->Register<StageEndedEvent>(this);
    _eventBus->Register<CloseOptionsPanelEvent>(this);
}

void ChoiceScreen::Unsubscribe() {
    if (!_eventBus) return;
    _eventBus->Unregister<StageEndedEvent>(this);
    _eventBus->Unregister<CloseOptionsPanelEvent>(this);
}

void ChoiceScreen::OnEvent(CloseOptionsPanelEvent) {
    // Receivers hear the event in registration order: the pause controller, registered at
    // start-up, has resumed the game by now.
    if (inChoice_) engine().setTimeScale(0);
}

void ChoiceScreen::onCreated() {
    const auto& children = transform().children();
    _child = children.empty() ? nullptr : children.front().get();
    if (header) header->transform().setLocalScale(kZero);
    _background = _child ? _child->getComponent<engine::Image>() : nullptr;
    if (_background) {
        _cachedColor = _background->color();
        // Keeps the configured tint but makes it transparent. ResetAll restores this colour, so
        // each opening fades in from alpha 0.
        _cachedColor.a = 0;
    }
    if (choiceController) choiceController->Init();
}

void ChoiceScreen::onStarted() {
    // The battle's first choice: straight away, outside the queue (no enemy can have died yet).
    startRoutine(OpeningSequence());
}

void ChoiceScreen::OnEvent(StageEndedEvent) {
    // Only queued here. The running QueueProcessing picks it up in its loop, and a second one is
    // never started beside it.
    _eventQueue.push_back([this] { startRoutine(OpeningSequence()); });
    if (!_isProcessing) startRoutine(QueueProcessing());
}

engine::Routine ChoiceScreen::QueueProcessing() {
    _isProcessing = true;
    while (!_eventQueue.empty()) {
        // The battle's first choice runs outside the queue; a full bar during it (a developer
        // key's kill) waits for its end rather than opening a second screen over it.
        co_await engine::waitUntil([this] { return !inChoice_; });
        // Raised before the opening starts, since EndOfChoice lowers it and the wait below ends on
        // that.
        _active = true;
        std::function<void()> opening = std::move(_eventQueue.front());
        // Removed before it runs, so that during a choice the queue holds only the openings still
        // to come. EndOfChoice relies on this when it tests for an empty queue.
        _eventQueue.pop_front();
        opening();
        co_await engine::waitUntil([this] { return !_active; });
    }
    _isProcessing = false;
}

// Brings the window to its hidden starting state: background transparent, header at full size,
// cards disabled with their content at scale zero. Called both before an opening and at its end;
// places without a card are skipped.
void ChoiceScreen::ResetAll() {
    if (_child) _child->setActive(false);
    if (header) header->transform().setLocalScale(kOne);
    if (_background) _background->setColor(_cachedColor);
    if (!choiceController) return;
    for (const auto& c : choiceController->Choices())
        if (ConcreteChoiceView* view = c->View()) {
            view->EnableButton(false);
            if (view->content) view->content->setLocalScale(kZero);
        }
}

// Starts the fade and returns at once; a caller that needs it finished waits for the duration
// itself.
void ChoiceScreen::FadeBackground(float alpha, float duration, engine::Ease ease) {
    if (_background)
        engine::tweenAlpha(engine().tweens(), *_background, alpha, duration).ease(ease).realTime();
}

engine::Routine ChoiceScreen::OpeningSequence() {
    // Set before the delay, so that Dismiss already recognises the choice and a queued opening
    // waits for it.
    inChoice_ = true;
    co_await waitRealSeconds(timings.openDelay);
    if (choiceController) choiceController->InitChoices();
    // Must follow InitChoices: it shrinks the new cards' content to zero, the scale from which the
    // tweens below grow it.
    ResetAll();
    if (dismissed_ || !choiceController || choiceController->CardCount() == 0) {
        // Nothing fits the reels present, or the choice was ended from outside: it is skipped
        // and the battle goes on.
        EndOfChoice();
        co_return;
    }
    if (_child) _child->setActive(true);
    FadeBackground(timings.backgroundAlpha, timings.backgroundFadeInTime, engine::Ease::OutQuad);
    auto& tweens = engine().tweens();
    for (const auto& c : choiceController->Choices())
        if (ConcreteChoiceView* view = c->View()) {
            if (view->content)
                tweens.scale(*view->content, kOne, timings.cardGrowTime)
                    .ease(timings.cardGrowEase)
                    .realTime();
            // Live at once, while the cards still grow.
            view->SetScreen(this);
            view->EnableButton(true);
        }
    // From here Dismiss closes the window directly instead of leaving dismissed_ behind. There is
    // no co_await between the test of dismissed_ above and this line, so a dismissal cannot slip
    // in between and be lost.
    waitingForPress_ = true;
}

void ChoiceScreen::CloseWindow() {
    // A second card pressed within the click delay closes nothing more: the running closing
    // already took the last marked card as the chosen one.
    if (closing_) return;
    // Stays set until EndOfChoice, which covers the whole closing animation.
    closing_ = true;
    waitingForPress_ = false;
    startRoutine(ClosingSequence());
}

// Acts by phase. Before the cards are live it leaves a mark that OpeningSequence reads after its
// delay; while they wait for a press it starts the closing; during a closing it changes nothing
// but still returns true. If a card was already marked when the closing starts, that card is
// finished as the chosen one.
bool ChoiceScreen::Dismiss() {
    if (!inChoice_) return false;
    if (waitingForPress_)
        CloseWindow();
    else if (!closing_)
        dismissed_ = true;
    return true;
}

engine::Routine ChoiceScreen::ClosingSequence() {
    auto& tweens = engine().tweens();
    const float vanish = timings.timeForBoostersDisappear;
    if (header) tweens.scale(header->transform(), kZero, vanish).ease(engine::Ease::Linear).realTime();
    // Ends as the highest marked place, or -1 when no card was pressed. With places 0 and 2 marked
    // it becomes 0, then 2, and the second loop shrinks the card of place 0.
    int chosen = -1;
    const auto& choices = choiceController->Choices();
    for (size_t i = 0; i < choices.size(); ++i) {
        ConcreteChoiceView* view = choices[i]->View();
        if (!view) continue;
        view->EnableButton(false);
        if (choices[i]->UseChoice) {
            chosen = int(i);
        } else if (view->content) {
            // A card pressed at once: the others may still be growing.
            tweens.killTweensOf(*view->content);
            tweens.scale(*view->content, kZero, vanish).ease(engine::Ease::Linear).realTime();
        }
    }
    // Two cards pressed within the click delay: both boosters were applied, the later is shown
    // and the earlier goes with the others.
    for (size_t i = 0; i < choices.size(); ++i)
        if (ConcreteChoiceView* other = choices[i]->View();
            other && other->content && choices[i]->UseChoice && int(i) != chosen) {
            tweens.killTweensOf(*other->content);
            tweens.scale(*other->content, kZero, vanish).ease(engine::Ease::Linear).realTime();
        }
    co_await waitRealSeconds(vanish + timings.delayAfterBoostersDisappear);
    // Looked up again through the place after the wait, rather than kept from the loop. A missing
    // view takes the same path as no press.
    ConcreteChoiceView* view = chosen >= 0 ? choices[size_t(chosen)]->View() : nullptr;
    if (!view) {
        // Closed from outside with no card pressed.
        FadeBackground(timings.finishBackgroundAlpha, timings.timeToZeroScale, engine::Ease::Linear);
        co_await waitRealSeconds(timings.timeToZeroScale + timings.delayAfterZeroScale);
        EndOfChoice();
        co_return;
    }
    // To the middle of the screen, unless it is there already (the middle card).
    const float cardX = view->transform().anchoredPosition().x;
    // The card itself stays in its place and only its content moves, by the opposite offset: for a
    // card at x = 340 the content goes to -340. The middle card skips both the move and its wait.
    if (view->content && cardX != 0.f) {
        tweens.anchorPosX(*view->content, -cardX, timings.timeForMoveToCenter)
            .ease(engine::Ease::OutCubic)
            .realTime();
        co_await waitRealSeconds(timings.timeForMoveToCenter + timings.delayAfterMoveToCenter);
    }
    // A copy of the shared pointer, which keeps the booster alive while MagicFinish works on a
    // reference to it across its waits.
    auto booster = choices[size_t(chosen)]->TrackedBooster();
    auto* magic = dynamic_cast<MagicBooster*>(booster.get());
    // A magic booster without a reel has nowhere to send its slots, so it ends like a plain one.
    if (magic && magic->Reel())
        co_await MagicFinish(*view, *magic);
    else
        co_await PlainFinish(*view);
    EndOfChoice();
}

engine::Routine ChoiceScreen::PlainFinish(ConcreteChoiceView& view) {
    // Dims only down to finishBackgroundAlpha; the rest disappears when EndOfChoice calls
    // ResetAll.
    FadeBackground(timings.finishBackgroundAlpha, timings.timeToZeroScale, engine::Ease::Linear);
    if (view.content)
        engine()
            .tweens()
            .scale(*view.content, kZero, timings.timeToZeroScale)
            .ease(engine::Ease::Linear)
            .realTime();
    co_await waitRealSeconds(timings.timeToZeroScale + timings.delayAfterZeroScale);
}

// Both references must stay valid through all the waits: the caller holds the booster, and the
// card is destroyed only in EndOfChoice, after this routine has ended.
engine::Routine ChoiceScreen::MagicFinish(ConcreteChoiceView& view, MagicBooster& booster) {
    auto& tweens = engine().tweens();
    // Copied so that one set of values serves the whole sequence, even if the screen's timings
    // change during a wait.
    const ChoiceScreenTimings t = timings;
    // 1. The badges slide onto the amounts.
    for (IconHandler* icon : view.reelImages)
        if (engine::GameObject* badge = icon ? icon->Badge() : nullptr) {
            engine::Transform& b = badge->transform();
            tweens.anchorPosX(b, b.anchoredPosition().x - t.badgeShift, t.numberMoveDuration)
                .ease(t.numberMoveEase)
                .realTime();
        }
    co_await waitRealSeconds(t.numberMoveDuration + t.delayAfterNumberMove);
    // 2. Each boosted amount bumps up and comes back showing its new value.
    for (IconHandler* icon : view.reelImages) {
        engine::GameObject* badge = icon ? icon->Badge() : nullptr;
        // ChangeView turns on the badges of the slots listed in the booster's indexes; a slot
        // whose badge is off keeps its amount.
        if (!badge || !badge->activeSelf() || !icon->amountText) continue;
        engine::Text* amount = icon->amountText;
        int value = 0;
        try {
            // Reads the amount back from the card's own text: "5" with an increase of 3 becomes 8.
            // A text that is empty or not a number throws and counts as 0, so the slot then shows
            // the increase alone.
            value = std::stoi(amount->text());
        } catch (...) {
            value = 0;
        }
        const int shown = value + booster.increaseAmount;
        const float back = t.bumpTime;
        const engine::Ease ease = t.bumpEase;
        engine::Transform* tr = &amount->transform();
        // The callback runs after this pass of the loop has ended, so it holds its own copies of
        // the values it needs. It changes the number at the peak of the bump, then starts the way
        // back.
        tweens.scale(*tr, uniform(t.bumpScale), t.bumpTime)
            .ease(ease)
            .realTime()
            .onComplete([amount, shown, tr, back, ease, &tweens] {
                amount->setText(std::to_string(shown));
                tweens.scale(*tr, kOne, back).ease(ease).realTime();
            });
    }
    // Covers both halves, up and back: 0.15 * 2 + 0.1 = 0.4 seconds with the default timings.
    co_await waitRealSeconds(t.bumpTime * 2 + t.delayAfterBump);
    // 3. The reel hides while its slots leave the card. Shrunk rather than deactivated, so that
    //    nothing under it (its cooldown timer) stops.
    engine::Transform* container = booster.Reel() ? booster.Reel()->transform().parent() : nullptr;
    // Remembers each child's own scale, as it need not be one, and a handle instead of a pointer,
    // because several waits pass before the scale is restored.
    std::vector<std::pair<engine::Handle<engine::GameObject>, engine::Vec3>> hidden;
    if (container)
        for (const auto& child : container->children()) {
            hidden.emplace_back(child->handle(), child->transform().localScale());
            child->transform().setLocalScale(kZero);
        }
    // Captures the list by value, so it has to be made after the loop above has filled it.
    auto showReel = [hidden] {
        for (const auto& [object, scale] : hidden)
            if (engine::GameObject* o = object.get()) o->transform().setLocalScale(scale);
    };
    if (view.header)
        tweens.scale(view.header->transform(), kZero, t.cardFadeDuration).ease(t.cardFadeEase).realTime();
    if (view.backgroundImage)
        engine::tweenAlpha(tweens, *view.backgroundImage, 0, t.cardFadeDuration)
            .ease(t.cardFadeEase)
            .realTime();
    co_await waitRealSeconds(t.cardFadeDuration + t.delayAfterCardFade);
    // 4. The slots fly into the reel, the last first, one at a time.
    const engine::Vec3 target = container ? container->position() : kZero;
    bool first = true;
    for (auto it = view.reelImages.rbegin(); it != view.reelImages.rend(); ++it) {
        IconHandler* icon = *it;
        if (!icon) continue;
        engine::Transform& tr = icon->transform();
        tweens.scale(tr, uniform(t.slotScale), t.slotMoveTime).ease(engine::Ease::Linear).realTime();
        tweens.move(tr, target, t.slotMoveTime).ease(t.slotMoveEase).realTime();
        co_await waitRealSeconds(t.slotMoveTime);
        // The first arrival brings the reel back and lowers the screen's canvas; the remaining
        // slots then fly to a reel that is already visible.
        if (first) {
            if (canvas) canvas->setSortingOrder(t.finishSortingOrder);
            showReel();
            first = false;
        }
        // The card outlives its icon, so the entry is cleared along with it and the list keeps no
        // pointer to a destroyed object.
        icon->gameObject().destroy();
        *it = nullptr;
    }
    // With no icon to fly, the loop never restored the reel, and it would stay at scale zero.
    if (first) showReel();
    co_await waitRealSeconds(t.delayAfterSlotMove);
    // 5. The dimming goes.
    FadeBackground(t.finishBackgroundAlpha, t.bgFadeDuration, t.bgFadeEase);
    co_await waitRealSeconds(t.bgFadeDuration + t.delayAfterBgFade);
    // 6.
    if (_child) _child->setActive(false);
    // Restored for the next choice, and only once the window is hidden, so the change of order is
    // not seen.
    if (canvas) canvas->setSortingOrder(t.sortingOrder);
}

void ChoiceScreen::EndOfChoice() {
    // Needs the views, so it comes before the cards are destroyed.
    ResetAll();
    if (choiceController)
        for (const auto& c : choiceController->Choices()) {
            // Destroyed before Clear, which drops the place's handle to the card.
            if (ConcreteChoiceView* view = c->View()) view->gameObject().destroy();
            c->Clear();
        }
    closing_ = false;
    waitingForPress_ = false;
    inChoice_ = false;
    dismissed_ = false;
    _active = false;
    // Raised last, when the flags already say that no choice is running. If two stage ends are
    // queued, the first choice ends with one opening left and raises nothing; the second finds the
    // queue empty and raises the event.
    if (_eventQueue.empty() && _eventBus) _eventBus->Raise(ChoiceOnClickEvent());
}

void ChoiceScreen::dump(engine::DumpWriter& w) const {
    w.set("active", _active);
    w.set("waitingForPress", waitingForPress_);
    // Openings still waiting; the one on screen has already left the queue.
    w.set("queued", int(_eventQueue.size()));
    if (choiceController) {
        w.set("choiceNumber", choiceController->ChoiceNumber());
        w.set("cards", choiceController->CardCount());
    }
}

} // namespace GameAssets::Scripts::Boosters
