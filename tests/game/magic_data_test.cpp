// Magic data: the save keys by element and grade, the damage of a cast, the reel level that
// follows from the opened grades, and the icon lookup.
#include <gtest/gtest.h>

#include "test_saves.h"

#include <ostream>
#include <string>

#include "engine/assets/sprite.h"
#include "game/magic/images_storage.h"
#include "game/magic/magic_base.h"
#include "game/magic/magic_data_provider.h"

using namespace GameAssets::Scripts;

// One row of the reel level table: the two bought flags, and the level expected to be returned and
// saved.
struct OpenCase {
    const char* name;
    bool rare, legendary;
    int written; // -1: nothing written
};

// One row of the key table: an element and grade with the three save keys they must give.
struct KeyCase {
    MagicClass magicClass;
    ItemGrade grade;
    std::string reelLevel, damageLevel, bought;
};

// Lets a failing case print its element and grade instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& o, const KeyCase& c) {
    return o << ToString(c.magicClass) << " " << ToString(c.grade);
}
std::ostream& operator<<(std::ostream& o, const OpenCase& c) {
    return o << c.name;
}

class MagicKeys : public ::testing::TestWithParam<KeyCase> {};

// The reel level key depends on the element alone, the other two on element and grade. These
// strings address saved values, so a changed spelling would lose the progress stored under the old
// one.
TEST_P(MagicKeys, LookUpTheSaveKeys) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(MagicDataProvider::GetMagicReelLevelKey(c.magicClass), c.reelLevel);
    EXPECT_EQ(MagicDataProvider::GetMagicDamageLevelKey(c.magicClass, c.grade), c.damageLevel);
    EXPECT_EQ(MagicDataProvider::GetMagicBoughtKey(c.magicClass, c.grade), c.bought);
}

// There is no bought key for the common grade: asking for Air and Common gives "air_rare_bought",
// the same as the rare grade would. The damage key does keep the common grade apart.
INSTANTIATE_TEST_SUITE_P(
    Elements, MagicKeys,
    ::testing::Values(KeyCase{MagicClass::Air, ItemGrade::Common, "air_reel_level", "air_common_damage_level",
                              "air_rare_bought"},
                      KeyCase{MagicClass::Air, ItemGrade::Legendary, "air_reel_level",
                              "air_legendary_damage_level", "air_legendary_bought"},
                      KeyCase{MagicClass::Fire, ItemGrade::Common, "fire_reel_level",
                              "fire_common_damage_level", "fire_rare_bought"},
                      KeyCase{MagicClass::Fire, ItemGrade::Rare, "fire_reel_level", "fire_rare_damage_level",
                              "fire_rare_bought"},
                      KeyCase{MagicClass::Lightning, ItemGrade::Rare, "lightning_reel_level",
                              "lightning_rare_damage_level", "lightning_rare_bought"},
                      KeyCase{MagicClass::Water, ItemGrade::Legendary, "water_reel_level",
                              "water_legendary_damage_level", "water_legendary_bought"},
                      // No element: Fire's keys, and always a flag key for the bought flag.
                      KeyCase{MagicClass::None, ItemGrade::Legendary, "fire_reel_level",
                              "fire_common_damage_level", "fire_legendary_bought"},
                      KeyCase{MagicClass::None, ItemGrade::Rare, "fire_reel_level",
                              "fire_common_damage_level", "fire_rare_bought"}));

class ReelLevelAfterOpening : public ::testing::TestWithParam<OpenCase> {};

// Seeds a level that no row expects, sets the flags and then compares both the returned value and
// the saved one.
TEST_P(ReelLevelAfterOpening, FollowsTheBoughtFlags) {
    TestSaves saves;
    MagicDataProvider::SetInt("water_reel_level", 7); // shows whether anything was written
    MagicDataProvider::SetBool("water_rare_bought", GetParam().rare);
    MagicDataProvider::SetBool("water_legendary_bought", GetParam().legendary);
    MagicDataProvider::SetBool("air_rare_bought", true); // another element's flags do not count
    EXPECT_EQ(MagicDataProvider::WriteReelLevelFromBoughtGrades(MagicClass::Water), GetParam().written);
    // With neither flag the call returns -1 and the seeded 7 must survive. With only the rare flag
    // it returns 1, and 1 must have replaced the 7.
    EXPECT_EQ(MagicDataProvider::GetInt("water_reel_level"), GetParam().written < 0 ? 7 : GetParam().written);
}

// Rare counts 1 and legendary 2, so both together give 3 and each combination has its own level.
// The lambda turns the case name into part of the test name, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Flags, ReelLevelAfterOpening,
                         ::testing::Values(OpenCase{"Neither", false, false, -1},
                                           OpenCase{"Rare", true, false, 1},
                                           OpenCase{"Legendary", false, true, 2},
                                           OpenCase{"Both", true, true, 3}),
                         [](const auto& param) { return std::string(param.param.name); });

// The level is worked out again from both flags at each call, so the order of opening does not
// matter: legendary alone gives 2, and adding rare gives 3, the same as the "Both" row.
TEST(ReelLevelAfterOpening, LegendaryFirstThenRare) {
    TestSaves saves;
    MagicDataProvider::SetBool(MagicDataProvider::GetMagicBoughtKey(MagicClass::Fire, ItemGrade::Legendary),
                               true);
    MagicDataProvider::WriteReelLevelFromBoughtGrades(MagicClass::Fire);
    EXPECT_EQ(MagicDataProvider::GetInt("fire_reel_level"), 2);
    MagicDataProvider::SetBool(MagicDataProvider::GetMagicBoughtKey(MagicClass::Fire, ItemGrade::Rare), true);
    MagicDataProvider::WriteReelLevelFromBoughtGrades(MagicClass::Fire);
    EXPECT_EQ(MagicDataProvider::GetInt("fire_reel_level"), 3);
}

TEST(MagicDamage, StartDamagePlusTheStepPerSavedLevel) {
    TestSaves saves;
    InstantMagic magic(MagicClass::Lightning, ItemGrade::Rare, 25.f, 4);
    // With no saved level the step of 9 is multiplied by zero, leaving the start damage.
    EXPECT_FLOAT_EQ(MagicDataProvider::GetDamage(magic, 9), 25.f); // a fresh save
    MagicDataProvider::SetInt("lightning_rare_damage_level", 3);
    MagicDataProvider::SetInt("lightning_common_damage_level", 50); // another grade
    // Level 3 times the step of 9 adds 27, giving 52. Had the common grade's level of 50 been
    // read, the result would be 475.
    EXPECT_FLOAT_EQ(MagicDataProvider::GetDamage(magic, 9), 25.f + 27.f);
}

// A holder supplies its icon either as a sprite or as a name to be looked up in the registry.
TEST(ImagesStorage, FirstMatchingHolderInListOrder) {
    engine::SpriteRegistry reg;
    engine::SpriteData data;
    data.width = data.height = 4;
    data.name = "test/magic/a";
    engine::Sprite a = reg.add(data);
    data.name = "test/magic/b";
    engine::Sprite b = reg.add(data);
    ImagesStorage storage;
    // The first two holders have the same element and grade, so only list order can decide between
    // a and b. The third has an empty sprite and must fall back to its name.
    storage.imagesHolders = {{MagicClass::Fire, ItemGrade::Rare, a, ""},
                             {MagicClass::Fire, ItemGrade::Rare, b, ""},
                             {MagicClass::Air, ItemGrade::Rare, {}, "test/magic/b"}};
    EXPECT_EQ(storage.GetSprite(reg, MagicClass::Fire, ItemGrade::Rare), a);
    EXPECT_EQ(storage.GetSprite(reg, MagicClass::Air, ItemGrade::Rare), b); // by name, drawn later
    // No holder matches, which gives an empty sprite that tests as false, not an error.
    EXPECT_FALSE(storage.GetSprite(reg, MagicClass::Water, ItemGrade::Common));
}
