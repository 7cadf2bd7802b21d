// Damage steps and prices of the magic upgrades, the same for every element. A configuration
// asset shared by the whole run.
#pragma once

#include <span>
#include <vector>

#include "game/shared/game_types.h"

namespace GameAssets::Scripts {

class MagicUpgradeDataContainer {
public:
    int commonDamagePerLevel = 0;
    std::vector<int> commonPrices; // price of the next level, by the current level
    int rareDamagePerLevel = 0;
    int priceToOpenRare = 0;
    std::vector<int> rarePrices;
    int legendaryDamagePerLevel = 0;
    int priceToOpenLegendary = 0;
    std::vector<int> legendaryPrices;

    std::span<const int> CommonPrices() const { return commonPrices; }
    std::span<const int> RarePrices() const { return rarePrices; }
    std::span<const int> LegendaryPrices() const { return legendaryPrices; }

    // The damage added per level for a grade.
    int DamagePerLevel(ItemGrade grade) const {
        switch (grade) {
        case ItemGrade::Rare:
            return rareDamagePerLevel;
        case ItemGrade::Legendary:
            return legendaryDamagePerLevel;
        case ItemGrade::Common:
            break;
        }
        return commonDamagePerLevel;
    }
};

} // namespace GameAssets::Scripts
