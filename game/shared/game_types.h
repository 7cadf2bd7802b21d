// Small enumerations shared across the game.
#pragma once

namespace GameAssets::Scripts {

// Element of a magic, a reel, a booster or a claim on an enemy. There is no earth value.
enum class MagicClass { Air = 0, Fire = 1, Lightning = 2, Water = 3, None = 4 };
// Grade of a magic and of a reel slot.
enum class ItemGrade { Common = 0, Rare = 1, Legendary = 2 };
enum class BoosterType { NewReel = 0, BoostMagic = 1, TimeDecrease = 2 };
enum class SettingsType { Music = 0, Sound = 1, Vibration = 2 };
enum class TutorialType { Play = 0, Upgrade = 1, Purchase = 2 };

inline const char* ToString(MagicClass c) {
    switch (c) {
    case MagicClass::Air:
        return "Air";
    case MagicClass::Fire:
        return "Fire";
    case MagicClass::Lightning:
        return "Lightning";
    case MagicClass::Water:
        return "Water";
    case MagicClass::None:
        return "None";
    }
    return "None";
}

inline const char* ToString(ItemGrade g) {
    switch (g) {
    case ItemGrade::Common:
        return "Common";
    case ItemGrade::Rare:
        return "Rare";
    case ItemGrade::Legendary:
        return "Legendary";
    }
    return "Common";
}

} // namespace GameAssets::Scripts
