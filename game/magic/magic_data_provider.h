// Where the magics' progression is saved: the keys of each element's reel level, damage
// levels and bought flags, the reads and writes of those values, the damage of a cast and the
// reel level that follows from the opened grades.
#pragma once

#include "game/shared/game_types.h"

namespace GameAssets::Scripts {

class MagicBase;

class MagicDataProvider {
public:
    MagicDataProvider() = delete;

    // The element's reel level key; any class other than Air, Lightning and Water gives
    // "fire_reel_level".
    static const char* GetMagicReelLevelKey(MagicClass magicClass);
    // The damage level key of the element and grade; a class other than the four elements
    // gives "fire_common_damage_level" for every grade.
    static const char* GetMagicDamageLevelKey(MagicClass magicClass, ItemGrade itemGrade);
    // The legendary flag key for Legendary, otherwise (Common, Rare) the rare flag key. A class
    // other than the four elements gives Fire's flag keys: the answer is always a flag key.
    static const char* GetMagicBoughtKey(MagicClass magicClass, ItemGrade itemGrade);

    // Saved values, through the save store (which must be initialised; keys of its table).
    static int GetInt(const char* key);
    static void SetInt(const char* key, int value);
    static bool GetBool(const char* key);
    static void SetBool(const char* key, bool value);

    // The saved damage level of (element, grade).
    static int GetDamageLevel(MagicClass magicClass, ItemGrade itemGrade);
    // Damage of one cast: startDamage + damagePerLevel × the saved damage level.
    static float GetDamage(const MagicBase& magic, int damagePerLevel);

    // After a grade was opened: 3 when both rare and legendary are bought, 2 for legendary
    // only, 1 for rare only; with neither, nothing is written. Returns the level written, or
    // -1 when nothing was.
    static int WriteReelLevelFromBoughtGrades(MagicClass magicClass);
};

} // namespace GameAssets::Scripts
