// Shows the wallet's amount in decimal and follows its changes while enabled.
#pragma once

#include "engine/core/signal.h"
#include "game/events/event_receiver_entity.h"
#include "game/wallet/wallet.h"

namespace engine {
class Text;
}

namespace GameAssets::Scripts {

class WalletView : public EventBusSystem::EventReceiverEntity {
public:
    // Not owned; while it is null, UpdateText does nothing.
    engine::Text* moneyText = nullptr;

    void inject(engine::Container& container) override;
    std::string typeName() const override { return "WalletView"; }
    void dump(engine::DumpWriter& w) const override;

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    // Connecting sends no signal by itself, so the first amount is fetched here.
    void onStarted() override { UpdateText(); }

private:
    void UpdateText();

    Wallet* _wallet = nullptr;
    // Holds the lambda that captures this view; Unsubscribe drops it, so later changes no longer
    // reach the view.
    engine::Connection moneyChanged_;
};

} // namespace GameAssets::Scripts
