/*
 * Checks the painted art kit: that the sprites the game asks for exist, show something, animate,
 * stretch and stay within a memory budget. The suite paints the whole kit once into a shared
 * registry, and the cases read it through a lookup that fails the case when a name is missing. Two
 * cases fill a second registry of their own, one painted on demand and one with sizes only, and
 * compare it with the shared one. No case changes the shared registry, so the cases may run in any
 * order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "content/art/art_kit.h"
#include "content/style/style.h"

namespace {

// Folds the bytes in order into one number, so equal pixels give equal hashes; the unsigned
// product wraps by definition. The hashes are only compared with others made here, never with
// stored values.
std::uint64_t fnv1a(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 1469598103934665603ULL;
    for (auto b : bytes)
        h = (h ^ b) * 1099511628211ULL;
    return h;
}

// One full painting shared by the cases of this file (it is the slow part); the cases run in
// one process (tests/CMakeLists.txt), so the suite paints once.
class ArtKit : public ::testing::Test {
protected:
    // The last argument asks for painting at once; without it the pixels wait for their first use,
    // as a later case checks.
    static void SetUpTestSuite() {
        registry_ = new engine::SpriteRegistry;
        stats_ = content::registerArtKit(true, *registry_, true);
    }
    static void TearDownTestSuite() {
        delete registry_;
        registry_ = nullptr;
    }
    // Throws because it returns a reference and so has no way to hand back a missing sprite;
    // googletest reports the exception as a failure of the running case.
    static const engine::SpriteData& get(const std::string& name) {
        const auto* d = registry_->get(registry_->find(name));
        if (!d) throw std::runtime_error("missing sprite " + name);
        return *d;
    }
    // Reads through prepared(), which paints a sprite that is still waiting. A sprite that is
    // missing or has no pixels gets 0, so it shows up as a difference when two maps are compared.
    static std::map<std::string, std::uint64_t> hashes(engine::SpriteRegistry& r) {
        std::map<std::string, std::uint64_t> out;
        for (auto& n : content::artKitNames()) {
            const auto* d = r.prepared(r.find(n));
            out[n] = d && d->pixels ? fnv1a(*d->pixels) : 0;
        }
        return out;
    }
    // Static because googletest makes a new fixture object for each case.
    static inline engine::SpriteRegistry* registry_ = nullptr;
    static inline content::ArtKitStats stats_;
};

// The names the game relies on, written out here rather than derived from the kit.
std::vector<std::string> requiredNames() {
    std::vector<std::string> n;
    for (auto* e : {"Air", "Fire", "Lightning", "Water"}) {
        for (auto* g : {"Common", "Rare", "Legendary"})
            n.push_back(std::string("icon/") + e + "/" + g);
        n.push_back(std::string("reel/window/") + e);
    }
    for (auto* s :
         {"ui/button/green",     "ui/button/blue", "ui/button/red",        "ui/button/grey",
          "ui/panel/dark",       "ui/panel/light", "ui/bar/background",    "ui/bar/fill/red",
          "ui/bar/fill/green",   "ui/lock",        "ui/badge/dot",         "ui/badge/new",
          "ui/arrow/left",       "ui/arrow/right", "ui/page/battle",       "ui/page/upgrade",
          "ui/pointer",          "ui/options",     "ui/switch/knob",       "ui/switch/track_on",
          "ui/switch/track_off", "ui/coin",        "location/meadow",      "location/desert",
          "location/ice_cave",   "location/lane",  "location/lane_desert", "location/lane_ice_cave"})
        n.push_back(s);
    // Frame 0 stands for the whole animation here; the number of frames is checked in a case of
    // its own.
    for (auto* a : {"idle", "walk", "attack", "death"})
        n.push_back(std::string("mage/") + a + "/0");
    for (auto* m : {"enemy_slime", "enemy_skeleton", "enemy_brute", "enemy_bat", "enemy_shroom"})
        for (auto* a : {"Front_Idle", "Front_Walk", "Front_Attack", "Front_Death"})
            n.push_back(std::string(m) + "/" + a + "/0");
    n.push_back("mage/win/0");
    for (auto* fx : {"fire", "ice", "wind", "tornado", "lightning", "stones", "spikes", "sparks"})
        n.push_back(std::string("fx_") + fx + "/play/0");
    return n;
}

TEST_F(ArtKit, RegistersEveryNameTheGameUsesWithPixelsOfItsSize) {
    for (auto& name : requiredNames()) {
        SCOPED_TRACE(name);
        const auto& d = get(name);
        EXPECT_GT(d.width, 0);
        EXPECT_GT(d.height, 0);
        ASSERT_TRUE(d.pixels);
        EXPECT_EQ(d.pixels->size(), size_t(d.width) * size_t(d.height) * 4);
    }
}

TEST_F(ArtKit, NamesAreUniqueAndEverySpriteShowsSomething) {
    auto names = content::artKitNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    EXPECT_EQ(stats_.sprites, names.size());
    for (auto& name : names) {
        SCOPED_TRACE(name);
        const auto& d = get(name);
        ASSERT_TRUE(d.pixels);
        size_t visible = 0;
        // Alpha is the last of a pixel's four bytes, so the walk starts at 3 and steps by 4. More
        // than a hundredth of the pixels must pass: a 256x256 sprite needs at least 656, since
        // 65536 / 100 is cut to 655.
        for (size_t i = 3; i < d.pixels->size(); i += 4)
            visible += (*d.pixels)[i] > 32;
        EXPECT_GT(visible, size_t(d.width * d.height) / 100);
    }
}

TEST_F(ArtKit, AnimationsHaveFourToSixFramesAndTheFramesDiffer) {
    for (auto& a : content::artKitAnimations()) {
        SCOPED_TRACE(std::string(a.model) + "/" + a.animation);
        EXPECT_GE(a.frames, 4);
        EXPECT_LE(a.frames, 6);
        std::set<std::uint64_t> distinct;
        for (int f = 0; f < a.frames; ++f)
            distinct.insert(fnv1a(*get(content::frameSpriteName(a.model, a.animation, f)).pixels));
        // still frames would make a motion look frozen; allow one repeat in a cycle
        EXPECT_GE(int(distinct.size()), a.frames - 1);
        EXPECT_EQ(content::artKitFrameCount(a.model, a.animation), a.frames);
        // Frames count from 0, so the name numbered a.frames is one past the last and must be
        // unknown.
        EXPECT_FALSE(registry_->find(content::frameSpriteName(a.model, a.animation, a.frames)));
    }
}

TEST_F(ArtKit, NineSliceBordersLeaveAStretchableMiddle) {
    size_t sliced = 0;
    for (auto& name : content::artKitNames()) {
        const auto& d = get(name);
        if (d.borderLeft + d.borderRight + d.borderTop + d.borderBottom == 0) continue;
        ++sliced;
        SCOPED_TRACE(name);
        EXPECT_LT(d.borderLeft + d.borderRight, float(d.width));
        EXPECT_LT(d.borderTop + d.borderBottom, float(d.height));
    }
    // Without this floor the case would pass even if no sprite had borders, since the loop skips
    // those.
    EXPECT_GE(sliced, std::size(content::style::kButtonTints) + 2 + 1 + std::size(content::style::kBarTints));
}

// The grade shows in the frame's glow: the margin round a legendary tile is lit, a common
// tile's margin holds only its soft shadow.
TEST_F(ArtKit, HigherGradesGlowAroundTheTile) {
    auto marginAlpha = [](const engine::SpriteData& d) {
        double sum = 0;
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < d.width; ++x) {
                // Distance to the nearest edge, 0 on the outermost pixels: in a 100x100 tile, (3,
                // 50) gives 3 and falls in the eight-pixel margin that is summed.
                int m = std::min(std::min(x, y), std::min(d.width - 1 - x, d.height - 1 - y));
                if (m < 8) sum += (*d.pixels)[(size_t(y) * size_t(d.width) + size_t(x)) * 4 + 3];
            }
        return sum;
    };
    for (auto* e : content::kElementNames) {
        SCOPED_TRACE(e);
        double common = marginAlpha(get(content::iconSpriteName(e, "Common")));
        double rare = marginAlpha(get(content::iconSpriteName(e, "Rare")));
        double legendary = marginAlpha(get(content::iconSpriteName(e, "Legendary")));
        EXPECT_LT(common * 2, rare);
        EXPECT_LT(rare, legendary);
    }
}

TEST_F(ArtKit, PixelMemoryStaysWithinBudget) {
    size_t bytes = 0;
    for (auto& name : content::artKitNames())
        bytes += get(name).pixels->size();
    EXPECT_EQ(bytes, stats_.pixelBytes);
    // Five enemy models of 256-pixel frames take about 26 MB of it (each about 5 MB).
    EXPECT_LT(bytes, size_t(52) * 1024 * 1024);
}

TEST_F(ArtKit, PaintingOnFirstUseGivesTheSameBytes) {
    engine::SpriteRegistry again;
    auto stats = content::registerArtKit(true, again);
    // Nothing is painted before it is asked for.
    EXPECT_EQ(stats.pixelBytes, 0u);
    // Must come before hashes(), which paints every sprite it reads.
    EXPECT_FALSE(again.get(again.find("location/meadow"))->pixels);
    EXPECT_EQ(hashes(*registry_), hashes(again));
}

TEST_F(ArtKit, SizesOnlyRegistersTheSameSpritesWithoutPixels) {
    engine::SpriteRegistry bare;
    auto stats = content::registerArtKit(false, bare);
    EXPECT_EQ(stats.pixelBytes, 0u);
    // Catches extra sprites too, which the loop over the kit's names would not see.
    EXPECT_EQ(bare.size(), registry_->size());
    for (auto& name : content::artKitNames()) {
        SCOPED_TRACE(name);
        const auto* d = bare.get(bare.find(name));
        ASSERT_NE(d, nullptr);
        const auto& full = get(name);
        // Even prepared() yields no pixels here, unlike in a registry that paints on first use.
        EXPECT_FALSE(bare.prepared(bare.find(name))->pixels);
        EXPECT_EQ(d->width, full.width);
        EXPECT_EQ(d->height, full.height);
        EXPECT_EQ(d->pivot, full.pivot);
        EXPECT_EQ(d->borderLeft, full.borderLeft);
        EXPECT_EQ(d->borderTop, full.borderTop);
    }
}

} // namespace
