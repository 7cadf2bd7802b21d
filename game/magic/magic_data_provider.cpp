/*
 * Maps an element and grade to the names of its saved entries, and reads or writes those entries.
 * The key lookups choose one constant table per element through keysOf and fall back to Fire when
 * there is none, so they return a usable key for any input. The value functions then find that key
 * in the integer or boolean save table. Damage and reel level are built from these two halves.
 */
#include "game/magic/magic_data_provider.h"

#include "framework/saves/saves.h"
#include "game/magic/magic_base.h"

namespace GameAssets::Scripts {

namespace {

// The level names are looked up in the integer save table and the bought names in the boolean one,
// so each string must match an entry there. Common has no bought entry.
struct ElementKeys {
    const char* reelLevel;
    const char* commonDamage;
    const char* rareDamage;
    const char* legendaryDamage;
    const char* rareBought;
    const char* legendaryBought;
};

constexpr ElementKeys kAir{"air_reel_level",        "air_common_damage_level",
                           "air_rare_damage_level", "air_legendary_damage_level",
                           "air_rare_bought",       "air_legendary_bought"};
constexpr ElementKeys kFire{"fire_reel_level",        "fire_common_damage_level",
                            "fire_rare_damage_level", "fire_legendary_damage_level",
                            "fire_rare_bought",       "fire_legendary_bought"};
constexpr ElementKeys kLightning{"lightning_reel_level",        "lightning_common_damage_level",
                                 "lightning_rare_damage_level", "lightning_legendary_damage_level",
                                 "lightning_rare_bought",       "lightning_legendary_bought"};
constexpr ElementKeys kWater{"water_reel_level",        "water_common_damage_level",
                             "water_rare_damage_level", "water_legendary_damage_level",
                             "water_rare_bought",       "water_legendary_bought"};

// Null for None and for a value outside the enum; each caller has to supply its own fallback
// before using the result.
const ElementKeys* keysOf(MagicClass c) {
    switch (c) {
    case MagicClass::Air:
        return &kAir;
    case MagicClass::Fire:
        return &kFire;
    case MagicClass::Lightning:
        return &kLightning;
    case MagicClass::Water:
        return &kWater;
    case MagicClass::None:
        break;
    }
    return nullptr;
}

} // namespace

const char* MagicDataProvider::GetMagicReelLevelKey(MagicClass magicClass) {
    const ElementKeys* k = keysOf(magicClass);
    return (k ? k : &kFire)->reelLevel;
}

const char* MagicDataProvider::GetMagicDamageLevelKey(MagicClass magicClass, ItemGrade itemGrade) {
    const ElementKeys* k = keysOf(magicClass);
    if (!k) return kFire.commonDamage;
    // Common leaves the switch and shares the last return with any value outside the enum.
    switch (itemGrade) {
    case ItemGrade::Rare:
        return k->rareDamage;
    case ItemGrade::Legendary:
        return k->legendaryDamage;
    case ItemGrade::Common:
        break;
    }
    return k->commonDamage;
}

const char* MagicDataProvider::GetMagicBoughtKey(MagicClass magicClass, ItemGrade itemGrade) {
    // An unknown class falls back to Fire, as the other lookups do; answering with a damage
    // level key here would make a flag read an integer entry.
    const ElementKeys* k = keysOf(magicClass);
    if (!k) k = &kFire;
    return itemGrade == ItemGrade::Legendary ? k->legendaryBought : k->rareBought;
}

int MagicDataProvider::GetInt(const char* key) {
    // The key must already be in the table: at does not add a missing entry, and there is no
    // fallback to 0 as in MagicBase::ComputeDamage.
    return Tesk::Saves::Int.at(key)->Value();
}

void MagicDataProvider::SetInt(const char* key, int value) {
    Tesk::Saves::Int.at(key)->Value(value);
}

bool MagicDataProvider::GetBool(const char* key) {
    return Tesk::Saves::Bool.at(key)->Value();
}

void MagicDataProvider::SetBool(const char* key, bool value) {
    Tesk::Saves::Bool.at(key)->Value(value);
}

int MagicDataProvider::GetDamageLevel(MagicClass magicClass, ItemGrade itemGrade) {
    return GetInt(GetMagicDamageLevelKey(magicClass, itemGrade));
}

float MagicDataProvider::GetDamage(const MagicBase& magic, int damagePerLevel) {
    // The same formula as MagicBase::ComputeDamage, so a change to one must be made in the other
    // or the two figures drift apart. With startDamage 20, a step of 5 and level 3 it gives 20 + 5
    // * 3 = 35.
    return magic.startDamage +
           float(damagePerLevel) * float(GetDamageLevel(magic.magicClass, magic.itemGrade));
}

int MagicDataProvider::WriteReelLevelFromBoughtGrades(MagicClass magicClass) {
    const bool rare = GetBool(GetMagicBoughtKey(magicClass, ItemGrade::Rare));
    const bool legendary = GetBool(GetMagicBoughtKey(magicClass, ItemGrade::Legendary));
    // The pair is tested first: if legendary alone were asked before it, owning both grades would
    // give 2 instead of 3.
    int level = rare && legendary ? 3 : legendary ? 2 : rare ? 1 : -1;
    // With neither grade bought the level is -1, and the saved reel level keeps its value.
    if (level >= 0) SetInt(GetMagicReelLevelKey(magicClass), level);
    return level;
}

} // namespace GameAssets::Scripts
