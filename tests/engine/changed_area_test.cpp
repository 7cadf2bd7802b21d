/*
 * Checks the steps that limit redrawing to what changed between two frames: finding the items that
 * differ between two draw lists, gathering rectangles into tiles, and rounding a rectangle out to
 * whole pixels. The list tests write draw lists as strings, so a result given as item indices can
 * be checked by deleting those letters and comparing what is left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/changed_area.h"

using engine::ChangedArea;
using engine::DrawItem;
using engine::DrawList;
using engine::PixelRect;

namespace {

// One item per letter, told apart by position.
DrawList list(const std::string& letters) {
    DrawList l;
    for (char c : letters) {
        DrawItem it;
        // The character code becomes x ('a' gives 97), so repeated letters make equal items.
        it.dest = {float(c), 0, 1, 1};
        l.items.push_back(it);
    }
    return l;
}

std::string without(const std::string& s, const std::vector<size_t>& gone) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i)
        if (std::find(gone.begin(), gone.end(), i) == gone.end()) out += s[i];
    return out;
}

} // namespace

TEST(DrawListChanges, ItemsLeftInBothListsAreTheSameInTheSameOrder) {
    const struct {
        const char* before;
        const char* after;
        size_t edits; // the fewest items only in one of the lists
    } cases[] = {
        {"abcdef", "abcdef", 0},      {"", "abc", 3},           {"abc", "", 3},
        {"abcdef", "abXdef", 2},      {"abcdef", "abdef", 1},   {"abcdef", "aXbcdYef", 2},
        {"abcd", "badc", 4},          {"abcabba", "cbabac", 5}, {"xaaaay", "aaaa", 2},
        {"abcdefgh", "hgfedcba", 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
        const auto ch = engine::diffDrawLists(list(c.before), list(c.after));
        ASSERT_TRUE(ch.found);
        EXPECT_EQ(without(c.before, ch.removed), without(c.after, ch.added));
        // Rules out the trivial answer of removing and adding everything, which the check above
        // would accept. "abcd" to "badc" can keep two letters in order, so two removed and two
        // added make 4.
        EXPECT_EQ(ch.removed.size() + ch.added.size(), c.edits);
        EXPECT_TRUE(std::is_sorted(ch.removed.begin(), ch.removed.end()));
        EXPECT_TRUE(std::is_sorted(ch.added.begin(), ch.added.end()));
    }
}

TEST(DrawListChanges, OverTheEditLimitOrANewClearColourEverythingChanged) {
    // No letter is shared, so 16 edits are needed against a limit of 10; the next pair needs 6.
    EXPECT_FALSE(engine::diffDrawLists(list("abcdefgh"), list("ABCDEFGH"), 10).found);
    EXPECT_TRUE(engine::diffDrawLists(list("abcdefgh"), list("aBCDefgh"), 10).found);
    DrawList dark = list("ab");
    dark.clearColor = engine::Color::rgba8(1, 2, 3);
    EXPECT_FALSE(engine::diffDrawLists(list("ab"), dark).found);
}

TEST(ChangedArea, CoversWhatWasAddedWithFewRectanglesOnTheScreen) {
    ChangedArea area(100, 60, 10);
    EXPECT_TRUE(area.empty());
    EXPECT_TRUE(area.rects().empty());
    area.add({5, 5, 10, 10});   // tiles 0-1 in rows 0-1
    area.add({95, 55, 20, 20}); // sticks out of the screen
    area.add({-50, 30, 52, 1}); // from off the screen's left edge
    const auto rects = area.rects();
    EXPECT_EQ(rects, (std::vector<PixelRect>{{0, 0, 20, 20}, {0, 30, 10, 10}, {90, 50, 10, 10}}));
    // Capped: merged into boxes that still cover every tile and do not overlap.
    const auto two = area.rects(2);
    ASSERT_EQ(two.size(), 2u);
    for (PixelRect want : rects) {
        // Summing the overlaps is a fair test of cover only because the boxes are disjoint, as
        // checked at the end.
        long long covered = 0;
        for (PixelRect r : two)
            covered += PixelRect::intersect(want, r).area();
        EXPECT_EQ(covered, want.area());
    }
    EXPECT_TRUE(PixelRect::intersect(two[0], two[1]).empty());
}

// In the first case x runs from 2.5 to 5.5, touching pixels 2 to 5; y flips to 79.75 to 89.5,
// touching rows 79 to 89, hence 4 by 11.
TEST(ChangedArea, PixelBoundsHoldEveryTouchedPixelWithRowsFromTheTop) {
    // A rectangle from y 10.5 to 20.25 (bottom-left origin) on a screen 100 high.
    EXPECT_EQ(engine::pixelBounds({2.5f, 10.5f, 3, 9.75f}, 100), (PixelRect{2, 79, 4, 11}));
    // The last argument widens every side by 2: columns 2 to 5 become 0 to 7, rows 80 to 90 become
    // 78 to 92.
    EXPECT_EQ(engine::pixelBounds({2, 10, 3, 10}, 100, 2), (PixelRect{0, 78, 7, 14}));
    EXPECT_TRUE(engine::pixelBounds({0, 0, NAN, 3}, 100).empty());
    EXPECT_TRUE(engine::pixelBounds({0, 0, -1, 3}, 100).empty());
}
