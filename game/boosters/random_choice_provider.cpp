/*
 * Builds an offer in three steps: look for a pre-made set with the choice's number, otherwise
 * collect the boosters that fit, then draw distinct ones by weight. The reels present are read
 * from the game at each call, so offers follow the battle as it goes. The catalogue is shared with
 * its other owners, and the constructor changes it in place.
 */
#include "game/boosters/random_choice_provider.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/slot_machine/slot_game.h"

namespace GameAssets::Scripts::Boosters {

RandomChoiceProvider::RandomChoiceProvider(std::shared_ptr<BoostersHolder> boostersHolder,
                                           Zor::SlotGame* game)
    : _boostersHolder(std::move(boostersHolder)), _game(game) {
    if (!_boostersHolder) _boostersHolder = std::make_shared<BoostersHolder>();
    // The draw loop relies on this: a list of A, A, B would count three drawable entries but yield
    // only two distinct boosters, and the loop would not end.
    _boostersHolder->DeleteDuplicates();
}

// Without a game, each element counts as having no reel.
const RandomChoiceProvider::AddedReels& RandomChoiceProvider::Added() const {
    static const AddedReels none{{MagicClass::Air, false},
                                 {MagicClass::Fire, false},
                                 {MagicClass::Lightning, false},
                                 {MagicClass::Water, false}};
    return _game ? _game->addedReels : none;
}

// The first set with a matching number wins. Its empty places are skipped, so it may offer fewer
// than three.
std::vector<std::shared_ptr<Booster>> RandomChoiceProvider::GetBoostersSet(int number) const {
    for (const BoostersSet& set : _boostersHolder->boostersSets)
        if (set.StageIndex == number) {
            std::vector<std::shared_ptr<Booster>> offer;
            for (const auto& b : {set.FirstBooster, set.SecondBooster, set.ThirdBooster})
                if (b) offer.push_back(b);
            return offer;
        }
    const auto collection = CreateBoostersCollection(number == 0);
    // Drawing until three distinct ones came up ends only if there are three to draw.
    size_t drawable = 0;
    // A booster of zero weight can never be drawn, because the roll starts at 1.
    for (const auto& b : collection)
        if (b->Weight() > 0) ++drawable;
    const size_t wanted = std::min(drawable, size_t(NumberOfChoices));
    std::vector<std::shared_ptr<Booster>> offer;
    while (offer.size() < wanted) {
        std::shared_ptr<Booster> drawn = GetRandomBooster(collection);
        // Distinct means a different object; a repeat is thrown away and drawn again.
        if (drawn && std::find(offer.begin(), offer.end(), drawn) == offer.end()) offer.push_back(drawn);
    }
    return offer;
}

std::vector<std::shared_ptr<Booster>> RandomChoiceProvider::CreateBoostersCollection(bool startChoice) const {
    const auto& list = _boostersHolder->boostersList;
    std::vector<std::shared_ptr<Booster>> collection;
    if (startChoice) {
        for (const auto& b : list)
            if (b && b->Kind() == BoosterType::NewReel) collection.push_back(b);
    } else {
        for (const auto& [element, added] : Added())
            for (const auto& b : list) {
                if (!b || b->magicClass != element) continue;
                // Without a reel (added is false) only new-reel boosters pass; with one, only the
                // other kinds do.
                if ((b->Kind() == BoosterType::NewReel) != added) collection.push_back(b);
            }
    }
    // The order does not change the odds for positive weights; heaviest first just lets the walk
    // in GetRandomBooster end sooner.
    std::stable_sort(collection.begin(), collection.end(),
                     [](const auto& a, const auto& b) { return a->Weight() > b->Weight(); });
    return collection;
}

// Walks the list, subtracting weights until the roll fits. With weights 5, 3, 2 and a roll of 7: 5
// is too small, 2 remains, and 3 covers it, so the second is drawn (rolls 6 to 8).
std::shared_ptr<Booster>
RandomChoiceProvider::GetRandomBooster(const std::vector<std::shared_ptr<Booster>>& collection,
                                       const std::function<int(int)>& roll) {
    long long total = 0;
    for (const auto& b : collection)
        total += std::max(0, b->Weight());
    if (total < 1) return nullptr;
    // The sum is 64-bit so large weights cannot overflow it, and the cap keeps top + 1 within int.
    const int top = int(std::min<long long>(total, 2'000'000'000));
    int r = roll ? roll(top) : engine::Random::range(1, top + 1);
    for (const auto& b : collection) {
        if (b->Weight() >= r) return b;
        r -= b->Weight();
    }
    return nullptr;
}

} // namespace GameAssets::Scripts::Boosters
