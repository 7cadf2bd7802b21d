// The slot game: building and laying out reels, turning events into reel actions, the result
// draw, and what a reel takes from its saved level and from boosts.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>

#include "engine/core/dump.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "slot_test_fixture.h"

using namespace slot_testing;
using Zor::ReelState;
using Zor::UISGReel;

namespace {

// A reel's place in the row is kept on its parent container, which leaves the reel's own transform
// free for the spin.
float containerX(const UISGReel& r) {
    return r.transform().parent()->localPosition().x;
}

// Lists the reel's own entries in index order, not the symbols on screen, so a boost shows here
// before any symbol changes.
std::vector<int> amounts(const UISGReel& r) {
    std::vector<int> out;
    for (const SlotInfo& s : r.startInfo)
        out.push_back(s.amount);
    return out;
}

} // namespace

TEST(SlotGame, StartsWithFiveRowsNoReelsAndOneSpawnStart) {
    SlotFixture f;
    EXPECT_EQ(f.game->RowCount, 5);
    EXPECT_TRUE(f.game->Reels.empty());
    // Two frames are run so that a spawn start raised on every frame would be counted twice.
    f.e.frame(0.02f);
    f.e.frame(0.02f);
    EXPECT_EQ(f.log.startSpawn, 1);
    EXPECT_FLOAT_EQ(f.game->SymbolSizePlusMargin, 185.f);
    EXPECT_FLOAT_EQ(f.game->DampingHeight, 64.f);
}

// Changing the rows under built reels gave their symbols back to the pool while the reels kept
// them: after a spin two rows showed one object.
TEST(SlotGame, TheRowCountIsRefusedOnceReelsExist) {
    SlotFixture f;
    // Before any reel exists the call succeeds, even with the count already in force.
    EXPECT_TRUE(f.game->SetRowCount(5));
    UISGReel& reel = f.addReel(MagicClass::Air);
    engine::log::Capture log(engine::log::Level::Warning);
    EXPECT_FALSE(f.game->SetRowCount(3));
    EXPECT_EQ(f.game->RowCount, 5);
    EXPECT_EQ(log.count("row count stays 5"), 1u);
    f.bus->Raise(SpinReelEvent());
    f.runUntil([&] { return reel.reelState != ReelState::Spinning; });
    // A set of addresses drops duplicates, so two rows sharing one pooled object would make it
    // smaller than the strip.
    std::set<const engine::GameObject*> shown;
    for (auto* s : reel.Symbols) {
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->gameObject().activeSelf());
        shown.insert(&s->gameObject());
    }
    EXPECT_EQ(shown.size(), reel.Symbols.size());
}

TEST(SlotGame, AddingReelsReCentresTheRowAndStopsAtFive) {
    SlotFixture f;
    // The distance between neighbouring columns is 160 × 1.27 + 25 = 228.2, so two reels stand at
    // -114.1 and 114.1.
    const float step = 160 * 1.27f + 25;
    f.addReel(MagicClass::Air);
    EXPECT_FLOAT_EQ(containerX(*f.game->Reels[0]), 0.f);
    f.addReel(MagicClass::Fire);
    EXPECT_NEAR(containerX(*f.game->Reels[0]), -step / 2, 1e-3);
    EXPECT_NEAR(containerX(*f.game->Reels[1]), step / 2, 1e-3);

    // Two reels exist already, so the first three events fill the row to five and the Lightning
    // one is turned away.
    for (MagicClass c : {MagicClass::Fire, MagicClass::Water, MagicClass::Water, MagicClass::Lightning})
        f.bus->Raise(AddNewReelEvent(c));
    ASSERT_EQ(f.game->Reels.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        const UISGReel& r = *f.game->Reels[size_t(k)];
        EXPECT_EQ(r.ID, k);
        // With five reels the middle one is at 0 and the outer ones at -456.4 and 456.4. Earlier
        // reels have to move whenever one is added.
        EXPECT_NEAR(containerX(r), step * float(k - 2), 1e-3);
        EXPECT_EQ(r.transform().parent()->gameObject().name(), "ReelContainer" + std::to_string(k));
    }
    // The sixth asked for is not built, but its element counts as added.
    EXPECT_EQ(f.game->Reels[4]->magicClass, MagicClass::Water);
    EXPECT_TRUE(f.game->addedReels[MagicClass::Lightning]);

    // Rows are 185 apart with row 2 at the centre. The sixth position, 555, holds the extra symbol
    // above the five visible rows.
    const std::vector<float> rest = {-370, -185, 0, 185, 370, 555};
    for (int i = 0; i <= 5; ++i) {
        EXPECT_FLOAT_EQ(f.game->Reels[0]->SymbolPos[size_t(i)].y, rest[size_t(i)]);
        EXPECT_FLOAT_EQ(f.game->Reels[0]->Symbols[size_t(i)]->transform().localPosition().y, rest[size_t(i)]);
    }
}

TEST(SlotGame, SetReelCountClampsAndKeepsTheReelsItHas) {
    SlotFixture f;
    f.game->SetReelCount(9, MagicClass::Air);
    ASSERT_EQ(f.game->Reels.size(), 5u);
    UISGReel* first = f.game->Reels[0];
    // The same pointer and the same element afterwards show that the reels were kept and not
    // rebuilt as Fire.
    f.game->SetReelCount(5, MagicClass::Fire); // already five: nothing
    EXPECT_EQ(f.game->Reels[0], first);
    EXPECT_EQ(f.game->Reels[0]->magicClass, MagicClass::Air);
    // A negative count is taken as 0, which removes every reel.
    f.game->SetReelCount(-3, MagicClass::Air);
    EXPECT_TRUE(f.game->Reels.empty());
    // The lookup waits for a frame, so the removal of the containers has been carried out by then.
    f.e.frame(0.02f);
    EXPECT_EQ(f.e.find("ReelContainer0"), nullptr);
}

TEST(SlotGame, AFreshReelShowsItsEntriesFromTheBottomUp) {
    SlotFixture f;
    UISGReel& reel = f.addReel(MagicClass::Lightning);
    // The fixture's entries have amounts 1 to 6 by index, so row 0 shows 1 and the spare row on
    // top shows 6.
    for (int row = 0; row <= 5; ++row)
        EXPECT_EQ(reel.Symbols[size_t(row)]->magicAmount, row + 1);
    EXPECT_EQ(reel.Symbols[2]->Magic->MagicClass(), MagicClass::Lightning);
}

TEST(SlotGame, OneSpinEventStartsOnlyTheFirstWaitingReel) {
    SlotFixture f;
    UISGReel& left = f.addReel(MagicClass::Air);
    UISGReel& right = f.addReel(MagicClass::Fire);
    f.bus->Raise(SpinReelEvent());
    EXPECT_EQ(left.reelState, ReelState::Spinning);
    EXPECT_EQ(right.reelState, ReelState::WaitingForSpin);
    f.bus->Raise(SpinReelEvent());
    EXPECT_EQ(right.reelState, ReelState::Spinning);
    // A further event leaves both running reels as they are, since a reel starts only from
    // WaitingForSpin.
    f.bus->Raise(SpinReelEvent()); // none waiting
    EXPECT_EQ(left.reelState, ReelState::Spinning);
    EXPECT_EQ(right.reelState, ReelState::Spinning);
}

TEST(SlotGame, EventsForElementsWithoutAReelChangeNothing) {
    SlotFixture f;
    // No reels at all.
    f.bus->Raise(SpinReelEvent());
    f.bus->Raise(BoostTimeEvent(MagicClass::Air));
    f.bus->Raise(
        BoostReelStatsEvent(MagicClass::Air, std::make_shared<std::vector<int>>(std::vector<int>{0}), 5));
    // Reel ids serve as positions in Reels, so with an empty list both 0 here and 3 in the next
    // event are out of range and have to be ignored.
    f.bus->Raise(MagicDestroyedEvent(0));
    f.bus->Raise(ReelStoppedEvent(3));
    EXPECT_TRUE(f.game->Reels.empty());
    EXPECT_TRUE(f.log.attacks.empty());

    UISGReel& air = f.addReel(MagicClass::Air);
    // Entries are compared as a whole, so a boost for another element that touched any one of them
    // would be noticed.
    const std::vector<int> before = amounts(air);
    f.bus->Raise(BoostTimeEvent(MagicClass::Fire));
    f.bus->Raise(BoostReelStatsEvent(MagicClass::Water,
                                     std::make_shared<std::vector<int>>(std::vector<int>{0, 1}), 5));
    EXPECT_EQ(air.appliedTimeBoosters, 0);
    EXPECT_EQ(amounts(air), before);
}

TEST(SlotGame, BoostsGoToTheFirstReelOfTheirElement) {
    SlotFixture f;
    f.addReel(MagicClass::Air);
    UISGReel& fire1 = f.addReel(MagicClass::Fire);
    UISGReel& fire2 = f.addReel(MagicClass::Fire);
    f.bus->Raise(BoostTimeEvent(MagicClass::Fire));
    // Indexes count from 0 and the amount is added: entries 1 and 4 go from 2 and 5 to 5 and 8.
    // The second Fire reel keeps its amounts.
    f.bus->Raise(
        BoostReelStatsEvent(MagicClass::Fire, std::make_shared<std::vector<int>>(std::vector<int>{1, 4}), 3));
    EXPECT_EQ(fire1.appliedTimeBoosters, 1);
    EXPECT_EQ(fire2.appliedTimeBoosters, 0);
    EXPECT_EQ(amounts(fire1), (std::vector<int>{1, 5, 3, 4, 8, 6}));
    EXPECT_EQ(amounts(fire2), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(SlotGame, ABoostChangesOnlySymbolsPlacedAfterIt) {
    SlotFixture f(0.5f, 0);
    UISGReel& reel = f.addReel(MagicClass::Water);
    // A copy of the pointers, so the check below can tell whether the boost swapped any symbol
    // object.
    std::vector<SlottableMagic*> shown = reel.Symbols;
    // All six entries are raised, so whichever ones the spin draws will carry the boost.
    f.bus->Raise(BoostReelStatsEvent(
        MagicClass::Water, std::make_shared<std::vector<int>>(std::vector<int>{0, 1, 2, 3, 4, 5}), 100));
    for (int row = 0; row <= 5; ++row) {
        EXPECT_EQ(reel.Symbols[size_t(row)], shown[size_t(row)]);
        EXPECT_EQ(reel.Symbols[size_t(row)]->magicAmount, row + 1);
        EXPECT_EQ(reel.Symbols[size_t(row)]->amountText->text(), std::to_string(row + 1));
    }
    f.bus->Raise(SpinReelEvent());
    f.runUntil([&] { return reel.reelState == ReelState::WaitingForTimer; });
    for (int row = 0; row < 5; ++row) {
        // Entry v started at amount v + 1, so a row whose final value is 3 now shows 3 + 1 + 100 =
        // 104. The label must agree with the number used in battle.
        EXPECT_EQ(reel.Symbols[size_t(row)]->magicAmount, reel.FinalValues[size_t(row)] + 1 + 100);
        EXPECT_EQ(reel.Symbols[size_t(row)]->amountText->text(),
                  std::to_string(reel.FinalValues[size_t(row)] + 101));
    }
    ASSERT_EQ(f.log.attacks.size(), 1u);
    // The attack takes its strength from the symbol that stopped in the middle, so the boost
    // reaches the battle too.
    EXPECT_GT(f.log.attacks[0].slot->magicAmount, 100);
}

TEST(SlotGame, ApplyResultNeverRepeatsAnEntryWithinAReel) {
    SlotFixture f;
    UISGReel& reel = f.addReel(MagicClass::Air);
    std::set<int> middles;
    for (int draw = 0; draw < 600; ++draw) {
        // A result can be drawn without spinning, because ApplyResult only fills FinalValues for
        // the reel with this id.
        f.game->ApplyResult(reel.ID);
        ASSERT_EQ(reel.FinalValues.size(), 5u);
        std::set<int> distinct(reel.FinalValues.begin(), reel.FinalValues.end());
        // Five rows are drawn from six entries, so each draw leaves exactly one entry out.
        ASSERT_EQ(distinct.size(), 5u) << "draw " << draw;
        ASSERT_GE(*distinct.begin(), 0);
        ASSERT_LT(*distinct.rbegin(), 6);
        // The middle row is the one that attacks, so its values are gathered over all draws.
        middles.insert(reel.FinalValues[2]);
    }
    EXPECT_EQ(middles.size(), 6u); // every entry can win
    // Picking entries to upgrade follows the same rule: four asked for, four different ones
    // returned.
    const std::vector<int> slots = reel.GetUpgradedSlotsIndexes(4);
    EXPECT_EQ(std::set<int>(slots.begin(), slots.end()).size(), 4u);
}

struct LevelCase {
    MagicClass element;
    int saved;
    int expectedLevel;
};

// Lets GoogleTest name a failing case by its element, saved level and expected level instead of by
// raw bytes.
std::ostream& operator<<(std::ostream& o, const LevelCase& c) {
    return o << ToString(c.element) << " saved " << c.saved << " level " << c.expectedLevel;
}

class ReelLevelAtCreation : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ReelLevelAtCreation, TheReelTakesItsElementsSavedLevel) {
    SlotFixture f;
    // Saves are written before the reel is added, because the level is taken at creation. Water
    // gets a different level, so a reel that read another element's save would show the wrong
    // entries.
    MagicDataProvider::SetInt("fire_reel_level", GetParam().saved);
    MagicDataProvider::SetInt("water_reel_level", 2);
    UISGReel& reel = f.addReel(GetParam().element);
    const ReelLevel& level = f.levels->reelLevels[size_t(GetParam().expectedLevel)];
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(reel.startInfo[size_t(k)].grade, level.slotsInfo[size_t(k)].grade);
        EXPECT_EQ(reel.startInfo[size_t(k)].amount, level.slotsInfo[size_t(k)].amount);
        EXPECT_EQ(reel.startInfo[size_t(k)].index, k);
    }
    // Every symbol is of its slot entry's grade (a reel of no element has no templates).
    if (GetParam().element == MagicClass::None) return;
    for (int row = 0; row <= 5; ++row)
        EXPECT_EQ(reel.Symbols[size_t(row)]->Magic->ItemGrade(), level.slotsInfo[size_t(row)].grade);
}

// Air and None expect level 0 although Fire is saved at 3, since neither may use Fire's save. A
// negative save such as -2 is raised to 0.
INSTANTIATE_TEST_SUITE_P(Saves, ReelLevelAtCreation,
                         ::testing::Values(LevelCase{MagicClass::Air, 3, 0},
                                           LevelCase{MagicClass::Fire, 1, 1},
                                           LevelCase{MagicClass::Fire, 3, 3},
                                           // A save beyond the configured levels keeps to the last.
                                           LevelCase{MagicClass::Fire, 9, 3},
                                           LevelCase{MagicClass::Fire, -2, 0},
                                           LevelCase{MagicClass::None, 3, 0}));

TEST(SlotGame, DumpReportsEachReel) {
    SlotFixture f;
    UISGReel& reel = f.addReel(MagicClass::Fire);
    engine::DumpWriter w;
    reel.dump(w);
    // Gives an empty string for a missing key and a question mark for a value that is not text, so
    // either case fails the comparison without throwing.
    auto field = [&](const std::string& key) -> std::string {
        for (auto& [k, v] : w.fields())
            if (k == key) return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "?";
        return "";
    };
    EXPECT_EQ(reel.typeName(), "UISGReel");
    EXPECT_EQ(field("reelState"), "WaitingForSpin");
    // Each entry is written as grade, x and amount, in index order with spaces between.
    EXPECT_EQ(field("startInfo"), "Commonx1 Commonx2 Commonx3 Commonx4 Commonx5 Commonx6");
    // Row 2 of a fresh reel shows entry 2, whose amount is 3.
    EXPECT_EQ(field("middleSymbol"), "Commonx3");
    EXPECT_EQ(field("magicClass"), "Fire");
}
