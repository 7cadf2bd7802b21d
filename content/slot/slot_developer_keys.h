// Developer controls of the battle's slot machine: space asks for a spin and, with `reelKeys`
// (--developer-keys), keys 1–4 add an Air, Fire, Lightning or Water reel and C adds nothing;
// either ends the booster choice on screen as a pressed card would (its cards go, then the
// paused battle resumes). While the options panel is open the keys do nothing: only the
// panel's own close may resume the battle it paused.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/boosters/choice_screen.h"
#include "game/events/event_receiver_entity.h"
#include "game/events/game_events.h"

namespace content {

namespace Events = GameAssets::Scripts::EventBusSystem;

class SlotDeveloperKeys : public Events::EventReceiverEntity,
                          public Events::IEventReceiver<Events::OpenOptionsPanelEvent>,
                          public Events::IEventReceiver<Events::CloseOptionsPanelEvent> {
public:
    bool reelKeys = false;
    engine::Handle<GameAssets::Scripts::Boosters::ChoiceScreen> choiceScreen;

    void inject(engine::Container& container) override;
    void OnEvent(Events::OpenOptionsPanelEvent) override { optionsOpen_ = true; }
    void OnEvent(Events::CloseOptionsPanelEvent) override { optionsOpen_ = false; }
    std::string typeName() const override { return "SlotDeveloperKeys"; }

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void update() override;

private:
    Events::EventBus* _eventBus = nullptr;
    // From the panel's open request until its close has animated out: the span of its pause.
    bool optionsOpen_ = false;
};

} // namespace content
