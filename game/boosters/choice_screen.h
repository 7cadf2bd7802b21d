// The one-of-three choice: it opens when the battle starts (the first reel) and again every
// time the experience bar fills (StageEndedEvent), offers up to three booster cards, applies
// the pressed one and animates it into the battle, then raises ChoiceOnClickEvent, which
// resumes the paused game. Openings that arrive during a choice wait in a queue and follow at
// once, the game staying paused in between.
//
// ChoiceController owns the three card places and asks the random provider for each offer;
// ChoiceScreen runs the queue and the opening and closing animations. The game is paused the
// whole time, so everything here runs on real time. Every duration and ease is a field set
// from the configuration (ChoiceScreenTimings).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/routines/routine.h"
#include "engine/tweens/ease.h"
#include "game/boosters/concrete_choice.h"
#include "game/boosters/random_choice_provider.h"
#include "game/events/event_receiver_entity.h"
#include "game/events/game_events.h"

namespace engine {
class Canvas;
class Image;
class Text;
} // namespace engine

namespace Zor {
class SlotGame;
}

namespace GameAssets::Scripts::Boosters {

class ChoiceController : public engine::Component {
public:
    std::shared_ptr<BoostersHolder> boostersHolder;
    Zor::SlotGame* slotGame = nullptr;
    // Horizontal distance between the cards' centres (reference pixels).
    float cardSpacing = 340;
    // Where the cards are made (this object's own transform when not set).
    engine::Transform* cardsParent = nullptr;

    void Init();
    // Draws the next offer and builds its cards.
    void InitChoices();

    const std::vector<std::unique_ptr<ConcreteChoiceController>>& Choices() const { return _concreteChoices; }
    int ChoiceNumber() const { return _choiceNumber; }
    // Number of places holding a card in the current offer.
    int CardCount() const;

    void inject(engine::Container& container) override;
    std::string typeName() const override { return "ChoiceController"; }

private:
    EventBusSystem::EventBus* _eventBus = nullptr;
    std::unique_ptr<RandomChoiceProvider> _choiceRandomizerService;
    std::vector<std::unique_ptr<ConcreteChoiceController>> _concreteChoices;
    int _choiceNumber = 0;
};

struct ChoiceScreenTimings {
    // Opening.
    float openDelay = 0.2f;
    float backgroundFadeInTime = 0.4f;
    float backgroundAlpha = 0.7f;
    float cardGrowTime = 0.4f;
    engine::Ease cardGrowEase = engine::Ease::OutQuad;
    // Closing.
    float timeForBoostersDisappear = 0.2f, delayAfterBoostersDisappear = 0.05f;
    float timeForMoveToCenter = 0.3f, delayAfterMoveToCenter = 0.1f;
    // Plain finish.
    float timeToZeroScale = 0.3f, delayAfterZeroScale = 0.05f;
    // Magic finish.
    float numberMoveDuration = 0.3f, delayAfterNumberMove = 0.05f;
    engine::Ease numberMoveEase = engine::Ease::OutQuad;
    float badgeShift = 130;
    float bumpScale = 1.5f, bumpTime = 0.15f, delayAfterBump = 0.1f;
    engine::Ease bumpEase = engine::Ease::OutQuad;
    float cardFadeDuration = 0.2f, delayAfterCardFade = 0.05f;
    engine::Ease cardFadeEase = engine::Ease::Linear;
    float slotMoveTime = 0.15f, slotScale = 0.6f, delayAfterSlotMove = 0.1f;
    engine::Ease slotMoveEase = engine::Ease::InQuad;
    float bgFadeDuration = 0.2f, delayAfterBgFade = 0.05f;
    engine::Ease bgFadeEase = engine::Ease::Linear;
    float finishBackgroundAlpha = 0.1f;
    // The screen canvas's sorting order: normally, and once the first slot reached the reel.
    // The battle's configuration keeps both between its interface and the options panel, so
    // that the options opened over a choice (Escape) show above it.
    int sortingOrder = 800;
    int finishSortingOrder = 650;
};

// The battle stays paused while a choice is on screen: closing the options panel over it
// (Escape opens one) resumes the game, so the screen pauses it again.
class ChoiceScreen : public EventBusSystem::EventReceiverEntity,
                     public EventBusSystem::IEventReceiver<EventBusSystem::StageEndedEvent>,
                     public EventBusSystem::IEventReceiver<EventBusSystem::CloseOptionsPanelEvent> {
public:
    ChoiceScreenTimings timings;
    engine::Text* header = nullptr;
    engine::Canvas* canvas = nullptr;
    ChoiceController* choiceController = nullptr;

    // An opening taken from the queue is on screen (the battle's first choice does not set it).
    bool Active() const { return _active; }
    // Cards are on screen and none was pressed yet.
    bool WaitingForPress() const { return waitingForPress_; }

    void OnEvent(EventBusSystem::StageEndedEvent) override;
    void OnEvent(EventBusSystem::CloseOptionsPanelEvent) override;
    // Starts the closing sequence (what a pressed card does); ignored while one runs.
    void CloseWindow();
    // Ends the choice on screen without a card, as a pressed card would end it: at once when
    // its cards are live, else as soon as they are made. False when no choice is on screen.
    bool Dismiss();

    void inject(engine::Container& container) override;
    std::string typeName() const override { return "ChoiceScreen"; }
    void dump(engine::DumpWriter& w) const override;

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void onCreated() override;
    void onStarted() override;

private:
    engine::Routine QueueProcessing();
    engine::Routine OpeningSequence();
    engine::Routine ClosingSequence();
    engine::Routine PlainFinish(ConcreteChoiceView& view);
    engine::Routine MagicFinish(ConcreteChoiceView& view, MagicBooster& booster);
    void ResetAll();
    void EndOfChoice();
    void FadeBackground(float alpha, float duration, engine::Ease ease);

    EventBusSystem::EventBus* _eventBus = nullptr;
    engine::GameObject* _child = nullptr;
    engine::Image* _background = nullptr;
    engine::Color _cachedColor;
    bool _active = false;
    std::deque<std::function<void()>> _eventQueue;
    bool _isProcessing = false;
    bool closing_ = false;
    bool waitingForPress_ = false;
    bool inChoice_ = false;  // from an opening's start to its end of choice
    bool dismissed_ = false; // Dismiss() came before the cards were live
};

} // namespace GameAssets::Scripts::Boosters
