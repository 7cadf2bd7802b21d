// The player's money for the whole run: it starts from the saved amount, takes the reward of
// every finished battle (won or lost), lets the upgrade page spend, never goes below zero,
// saves after every change and tells its displays.
//
//   wallet.AddMoney(25);                  // a reward
//   if (wallet.Money() >= price) wallet.RemoveMoney(price);
//   wallet.OnMoneyChanged.connect([&] { text->setText(std::to_string(wallet.Money())); });
//
// Bound once in the project container (WalletInstaller), which calls Initialize at start-up and
// Dispose at tear-down; every scene sees the same wallet. The project container starts before
// the boot scene has loaded the save store, so the saved amount is read on first use once the
// store is there (and again after the store was reset), never overwritten by an unread 0.
#pragma once

#include <memory>

#include "engine/core/signal.h"
#include "engine/di/lifecycle.h"
#include "game/events/event_bus.h"
#include "game/events/game_events.h"

namespace engine {
class Container;
}

namespace GameAssets::Scripts {

class Wallet : public engine::IInitializable,
               public engine::IDisposable,
               public EventBusSystem::IEventReceiver<EventBusSystem::PlayerDiedEvent>,
               public EventBusSystem::IEventReceiver<EventBusSystem::LevelCompletedEvent> {
public:
    void inject(engine::Container& container);

    // Reads the saved amount when the store is loaded and registers for the two rewards.
    void Initialize() override;
    void Dispose() override;

    int Money() const;
    // Both clamp the result at 0, then notify and save, also when nothing changed (the upgrade
    // page calls AddMoney(0) to have its displays refreshed).
    void AddMoney(int amount);
    void RemoveMoney(int amount);

    void OnEvent(EventBusSystem::PlayerDiedEvent e) override { AddMoney(e.Money); }
    void OnEvent(EventBusSystem::LevelCompletedEvent e) override { AddMoney(e.Money); }

    engine::Signal<> OnMoneyChanged;

private:
    void SetMoney(long long amount);
    // Takes the saved amount the first time the store is there.
    void ReadSaved() const;

    std::shared_ptr<EventBusSystem::EventBus> _eventBus;
    mutable int _money = 0;
    mutable bool read_ = false;
    engine::Connection savesDeleted_;
};

} // namespace GameAssets::Scripts
