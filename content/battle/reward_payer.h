// Pays the battle's reward into the saved money when the battle ends, won or lost, until the
// run's wallet exists to receive those events itself; then this goes.
#pragma once

#include "game/events/event_receiver_entity.h"
#include "game/events/game_events.h"

namespace content {

namespace Events = GameAssets::Scripts::EventBusSystem;

class RewardPayer : public Events::EventReceiverEntity,
                    public Events::IEventReceiver<Events::LevelCompletedEvent>,
                    public Events::IEventReceiver<Events::PlayerDiedEvent> {
public:
    void inject(engine::Container& container) override;
    void OnEvent(Events::LevelCompletedEvent e) override { Pay(e.Money); }
    void OnEvent(Events::PlayerDiedEvent e) override { Pay(e.Money); }
    // Adds to the saved amount, which never goes below 0.
    static void Pay(int money);
    std::string typeName() const override { return "RewardPayer"; }

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    Events::EventBus* _eventBus = nullptr;
};

} // namespace content
