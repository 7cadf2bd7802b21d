// What the booster cards say comes from the game's data: the magic definitions, the saved
// upgrade levels, the reel levels and the reel's own slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/boosters/booster_cards.h"
#include "content/slot/slot_config.h"
#include "framework/saves/saves.h"
#include "game/booster_test_support.h"
#include "game/magic/magic_data_provider.h"
#include "game/slot_test_fixture.h"

using namespace content;
using namespace GameAssets::Scripts;
using namespace GameAssets::Scripts::Boosters;
using booster_testing::magicBooster;
using slot_testing::SlotFixture;

namespace {

// Joins the arguments with "|" and marks those that are text keys, so a plain number reads "5" and
// a key reads "key:element_water". A line without arguments gives an empty string.
std::string argsOf(const CardLine& line) {
    std::string out;
    for (const Tesk::TextArg& a : line.args)
        out += (out.empty() ? "" : "|") + std::string(a.isKey ? "key:" : "") + a.value;
    return out;
}

// Throws when no definition has this element and grade, so a gap in the configuration ends the
// test with a message.
const MagicDefinitionConfig& definition(MagicClass c, ItemGrade g) {
    for (const auto& m : loadMagicDefinitions())
        if (m.magicClass == c && m.itemGrade == g) return m;
    throw std::runtime_error("no such magic");
}

} // namespace

TEST(BoosterCardText, ANewReelCardNamesItsMagicWithTheDamageOfTheSavedLevelAndItsCooldown) {
    TestSaves saves;
    // The expected damage is worked out from the configuration, so rebalancing the magics does not
    // break the test: level 0 gives the start damage alone, level 3 adds three steps.
    const int step = loadMagicUpgrades().DamagePerLevel(ItemGrade::Common);
    for (int level : {0, 3}) {
        MagicDataProvider::SetInt(
            MagicDataProvider::GetMagicDamageLevelKey(MagicClass::Fire, ItemGrade::Common), level);
        NewReelBooster fire;
        fire.magicClass = MagicClass::Fire;
        const auto lines = explainBooster(fire);
        ASSERT_EQ(lines.size(), 3u);
        const MagicDefinitionConfig& m = definition(MagicClass::Fire, ItemGrade::Common);
        EXPECT_EQ(lines[0].key, "magic_" + std::string("fireball"))
            << "a fresh reel mostly casts the common magic";
        EXPECT_EQ(lines[1].key, "card_damage");
        EXPECT_EQ(argsOf(lines[1]), std::to_string(int(m.startDamage) + step * level)) << level;
        EXPECT_EQ(lines[2].key, "card_cooldown");
        EXPECT_EQ(argsOf(lines[2]), std::to_string(m.reelCooldown));
    }
}

TEST(BoosterCardText, ATimeCardNamesItsCutAndItsReel) {
    TimeBooster water;
    water.magicClass = MagicClass::Water;
    const auto lines = explainBooster(water);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].key, "booster_time_percent");
    // The test sets nothing but the element on the booster, so this 5 is not a value it passed in.
    EXPECT_EQ(argsOf(lines[0]), "5");
    EXPECT_EQ(argsOf(lines[1]), "key:element_water");
}

TEST(BoosterCardText, AMagicCardListsTheBoostedSlotsCastsBeforeAndAfterInSlotOrder) {
    SlotFixture f;
    Zor::UISGReel& fire = f.addReel(MagicClass::Fire);
    auto magic = magicBooster(MagicClass::Fire, 1, "m", 3, 2);
    // Picks the slots and fills indexes; it has to run before explainBooster, whose line is about
    // those slots.
    magic->GetUpgradedSlots(*f.game);
    ASSERT_EQ(magic->indexes.size(), 3u);
    // Sorted in a copy, because the card is expected in slot order whatever order the slots were
    // picked in.
    std::vector<int> slots = magic->indexes;
    std::sort(slots.begin(), slots.end());
    std::string expected;
    for (int i : slots) {
        const int a = fire.startInfo[size_t(i)].amount;
        // A slot that casts 3 times reads "3→5", and three spaces part it from the slot before.
        expected += (expected.empty() ? "" : "   ") + std::to_string(a) + "→" + std::to_string(a + 2);
    }
    const auto lines = explainBooster(*magic);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(argsOf(lines[0]), expected);

    // No reel of its element: nothing to say about slots.
    auto water = magicBooster(MagicClass::Water, 1, "w", 2, 1);
    // The fixture has just a Fire reel, so the Water booster finds no slot.
    water->GetUpgradedSlots(*f.game);
    EXPECT_TRUE(explainBooster(*water).empty());
}
