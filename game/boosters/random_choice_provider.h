// Decides which boosters an opening of the one-of-three choice offers: a pre-made set for that
// choice number when the catalogue has one; otherwise three distinct boosters drawn by weight
// from those that fit the reels present (a new-reel booster for each element without a reel,
// the magic and time boosters of each element with one). The battle's first choice, when no
// reel exists yet, offers new-reel boosters only.
//
// The draw never hangs: a collection with fewer than three boosters of positive weight offers
// as many as it has (none when it has none).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "game/boosters/booster.h"

namespace Zor {
class SlotGame;
}

namespace GameAssets::Scripts::Boosters {

class RandomChoiceProvider {
public:
    static constexpr int NumberOfChoices = 3;
    using AddedReels = std::map<MagicClass, bool>;

    // Removes repeated entries from the catalogue's list.
    RandomChoiceProvider(std::shared_ptr<BoostersHolder> boostersHolder, Zor::SlotGame* game);

    // `number`: 0 for the battle's first opening, then 1, 2, ...
    std::vector<std::shared_ptr<Booster>> GetBoostersSet(int number) const;

    // The boosters that fit the reels present (or the new-reel boosters for the first
    // choice), heaviest first; equal weights keep the catalogue's order.
    std::vector<std::shared_ptr<Booster>> CreateBoostersCollection(bool startChoice) const;

    // One booster with probability weight / total; null when the total is below 1. `roll`
    // gives a whole number from 1 to its argument, both included (the shared random source
    // when not given).
    static std::shared_ptr<Booster> GetRandomBooster(const std::vector<std::shared_ptr<Booster>>& collection,
                                                     const std::function<int(int)>& roll = {});

private:
    const AddedReels& Added() const;

    std::shared_ptr<BoostersHolder> _boostersHolder;
    Zor::SlotGame* _game;
};

} // namespace GameAssets::Scripts::Boosters
