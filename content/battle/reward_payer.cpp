/*
 * Listens on the event bus for a completed level or the player's death and adds the event's money
 * to the saved amount.
 */
#include "content/battle/reward_payer.h"

#include <algorithm>

#include "engine/di/container.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"

namespace content {

void RewardPayer::inject(engine::Container& container) {
    // May be null; Subscribe and Unsubscribe then do nothing.
    _eventBus = container.tryResolve<Events::EventBus>();
}

void RewardPayer::Subscribe() {
    if (!_eventBus) return;
    _eventBus->Register<Events::LevelCompletedEvent>(this);
    _eventBus->Register<Events::PlayerDiedEvent>(this);
}

void RewardPayer::Unsubscribe() {
    if (!_eventBus) return;
    _eventBus->Unregister<Events::LevelCompletedEvent>(this);
    _eventBus->Unregister<Events::PlayerDiedEvent>(this);
}

void RewardPayer::Pay(int money) {
    auto it = Tesk::Saves::Int.find(Tesk::Key_Save::money_amount());
    // The money is dropped unless the entry exists and its key is in the saved data.
    if (it == Tesk::Saves::Int.end() || !Tesk::Saves::Data::Int.contains(it->second->key())) return;
    // A saved 30 and a payment of -50 leave 0.
    it->second->Value(std::max(0, it->second->Value() + money));
}

} // namespace content
