// The saved values live in an in-process store for now; this file is the one place that
// changes when the save store takes them over.
#include "game/magic/magic_data_provider.h"

#include <map>
#include <string>

#include "game/magic/magic_base.h"

namespace GameAssets::Scripts {

namespace {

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

std::map<std::string, int>& ints() {
    static std::map<std::string, int> values;
    return values;
}
std::map<std::string, bool>& bools() {
    static std::map<std::string, bool> values;
    return values;
}

} // namespace

const char* MagicDataProvider::GetMagicReelLevelKey(MagicClass magicClass) {
    const ElementKeys* k = keysOf(magicClass);
    return (k ? k : &kFire)->reelLevel;
}

const char* MagicDataProvider::GetMagicDamageLevelKey(MagicClass magicClass, ItemGrade itemGrade) {
    const ElementKeys* k = keysOf(magicClass);
    if (!k) return kFire.commonDamage;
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
    auto it = ints().find(key);
    return it == ints().end() ? 0 : it->second;
}

void MagicDataProvider::SetInt(const char* key, int value) {
    ints()[key] = value;
}

bool MagicDataProvider::GetBool(const char* key) {
    auto it = bools().find(key);
    return it != bools().end() && it->second;
}

void MagicDataProvider::SetBool(const char* key, bool value) {
    bools()[key] = value;
}

void MagicDataProvider::ResetSaves() {
    ints().clear();
    bools().clear();
}

int MagicDataProvider::GetDamageLevel(MagicClass magicClass, ItemGrade itemGrade) {
    return GetInt(GetMagicDamageLevelKey(magicClass, itemGrade));
}

float MagicDataProvider::GetDamage(const MagicBase& magic, int damagePerLevel) {
    return magic.startDamage +
           float(damagePerLevel) * float(GetDamageLevel(magic.magicClass, magic.itemGrade));
}

int MagicDataProvider::WriteReelLevelFromBoughtGrades(MagicClass magicClass) {
    const bool rare = GetBool(GetMagicBoughtKey(magicClass, ItemGrade::Rare));
    const bool legendary = GetBool(GetMagicBoughtKey(magicClass, ItemGrade::Legendary));
    int level = rare && legendary ? 3 : legendary ? 2 : rare ? 1 : -1;
    if (level >= 0) SetInt(GetMagicReelLevelKey(magicClass), level);
    return level;
}

} // namespace GameAssets::Scripts
