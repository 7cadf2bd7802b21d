/*
 * Turns a picked booster into its bus event and prepares a magic booster for its offer.
 * GetUpgradedSlots has to run before RaiseStoredEvent, which sends the slots chosen there.
 */
#include "game/boosters/booster.h"

#include <algorithm>

#include "game/events/game_events.h"
#include "game/slot_machine/slot_game.h"
#include "game/slot_machine/uisg_reel.h"

namespace GameAssets::Scripts::Boosters {

using namespace EventBusSystem;

void NewReelBooster::RaiseStoredEvent(EventBus& eventBus) {
    eventBus.Raise(AddNewReelEvent(magicClass));
}

Zor::UISGReel* MagicBooster::Reel() const {
    return reel_.get();
}

void MagicBooster::GetUpgradedSlots(Zor::SlotGame& game) {
    // Cleared first, so that no reel or slots of an earlier offer remain when no reel matches.
    reel_ = {};
    indexes.clear();
    for (Zor::UISGReel* reel : game.Reels)
        if (reel && reel->magicClass == magicClass) {
            reel_ = reel->handle<Zor::UISGReel>();
            indexes = reel->GetUpgradedSlotsIndexes(cardsAmount);
            return;
        }
}

void MagicBooster::RaiseStoredEvent(EventBus& eventBus) {
    // The event gets its own copy of the indexes, as the next offer overwrites the member.
    eventBus.Raise(
        BoostReelStatsEvent(magicClass, std::make_shared<const std::vector<int>>(indexes), increaseAmount));
}

void TimeBooster::RaiseStoredEvent(EventBus& eventBus) {
    eventBus.Raise(BoostTimeEvent(magicClass));
}

void BoostersHolder::DeleteDuplicates() {
    std::vector<std::shared_ptr<Booster>> once;
    once.reserve(boostersList.size());
    // Compares pointers: two separate boosters with equal fields both stay.
    for (auto& b : boostersList)
        if (std::find(once.begin(), once.end(), b) == once.end()) once.push_back(b);
    boostersList = std::move(once);
}

} // namespace GameAssets::Scripts::Boosters
