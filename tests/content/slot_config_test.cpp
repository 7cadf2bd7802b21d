// The slot machine's configuration files: the shipped content loads and makes a real
// progression, and broken files are refused with the file, the field and the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <unistd.h>

#include "content/config/game_config.h"
#include "content/slot/slot_config.h"
#include "content/slot/so_installers.h"

using namespace content;
using namespace GameAssets::Scripts;

namespace {

// The shipped files, as the game finds them at run time.
const auto* const kAssets = [] {
    // The framework runs an environment's SetUp once, before the first test, so the assets folder
    // is set by the time a loader is called. The registration happens while static variables are
    // initialised, ahead of the test run, and the framework takes ownership of the object, so it
    // must not be deleted here.
    struct Assets : testing::Environment {
        void SetUp() override { setAssetsDir(SPELLREEL_TEST_ASSETS_DIR); }
    };
    return testing::AddGlobalTestEnvironment(new Assets);
}();

bool hasGrade(const ReelLevel& level, ItemGrade g) {
    return std::any_of(level.slotsInfo.begin(), level.slotsInfo.end(),
                       [&](const SlotInfo& s) { return s.grade == g; });
}

} // namespace

TEST(SlotConfig, ShippedReelLevelsRiseWithTheOpenedGrades) {
    const ReelLevelsContainer levels = loadReelLevels();
    // Asserted, because the grade checks below index the first four levels directly.
    ASSERT_GE(levels.reelLevels.size(), 4u);
    for (const ReelLevel& l : levels.reelLevels) {
        ASSERT_EQ(l.slotsInfo.size(), 6u);
        for (const SlotInfo& s : l.slotsInfo)
            EXPECT_GE(s.amount, 1);
    }
    const auto& L = levels.reelLevels;
    // The four levels cover each combination of opened grades: neither, Rare alone, Legendary
    // alone, then both. Level 2 therefore lacks Rare although level 1 has it, so the index is a
    // combination and not a rank.
    EXPECT_FALSE(hasGrade(L[0], ItemGrade::Rare) || hasGrade(L[0], ItemGrade::Legendary));
    EXPECT_TRUE(hasGrade(L[1], ItemGrade::Rare) && !hasGrade(L[1], ItemGrade::Legendary));
    EXPECT_TRUE(hasGrade(L[2], ItemGrade::Legendary) && !hasGrade(L[2], ItemGrade::Rare));
    EXPECT_TRUE(hasGrade(L[3], ItemGrade::Rare) && hasGrade(L[3], ItemGrade::Legendary));
}

TEST(SlotConfig, ShippedUpgradesMagicsAndIconsAreComplete) {
    const MagicUpgradeDataContainer up = loadMagicUpgrades();
    for (auto prices : {up.CommonPrices(), up.RarePrices(), up.LegendaryPrices()}) {
        EXPECT_GE(prices.size(), 10u);
        // Sorted allows equal neighbours, so 10, 10, 20 passes, while a price lower than the one
        // before it fails.
        EXPECT_TRUE(std::is_sorted(prices.begin(), prices.end()));
    }
    EXPECT_GT(up.priceToOpenRare, 0);
    EXPECT_GT(up.priceToOpenLegendary, up.priceToOpenRare);
    // The damage gained per level must rise strictly from grade to grade; equal values fail.
    EXPECT_LT(up.commonDamagePerLevel, up.rareDamagePerLevel);
    EXPECT_LT(up.rareDamagePerLevel, up.legendaryDamagePerLevel);

    // Four elements by three grades make twelve, for the magics as for their icons.
    EXPECT_EQ(loadMagicDefinitions().size(), 12u);
    EXPECT_EQ(loadImagesStorage().imagesHolders.size(), 12u);
    const SlotGameConfig slot = loadSlotGame();
    EXPECT_GT(slot.timeForStop, 0.f);
    // Five reel windows fit the 1080-wide layout.
    const double step = slot.scaleSize * (160 * 1.27 + 25);
    EXPECT_LE(4 * step + slot.scaleSize * slot.symbolCoefficent * 160, 1080);
    EXPECT_EQ(slotMachineSOInstallers().size(), 3u);
}

// One row of the table of broken files. The parsers return different types, so the row holds a
// plain function from text to message, and the small wrappers below bring each parser into that
// form.
struct BadFile {
    const char* name;
    std::string (*parseMessage)(const std::string&);
    std::string text;
    std::string expected; // the whole one-line message
};

// Gives the refusal message, or a marker that no expected message equals, so a file accepted by
// mistake fails the comparison. Only ConfigError is caught: an error of another type escapes and
// fails the test, which is how a leaked parser error shows up.
template <class F> std::string messageOf(F parseFn, const std::string& text) {
    try {
        parseFn(text, "test.json");
    } catch (const ConfigError& e) {
        return e.what();
    }
    return "(accepted)";
}

std::string levels(const std::string& t) {
    return messageOf(parseReelLevels, t);
}
std::string images(const std::string& t) {
    return messageOf(parseImagesStorage, t);
}
std::string upgrades(const std::string& t) {
    return messageOf(parseMagicUpgrades, t);
}
std::string magics(const std::string& t) {
    return messageOf(parseMagicDefinitions, t);
}
std::string slotGame(const std::string& t) {
    return messageOf(parseSlotGame, t);
}

// Six valid slots, the least a level may have. It is defined above the table that uses it, since
// variables in one source file are initialised in the order they are written.
const std::string kSix =
    R"([{"grade":"Common","amount":1},{"grade":"Common","amount":1},{"grade":"Common","amount":1},
    {"grade":"Common","amount":1},{"grade":"Common","amount":1},{"grade":"Common","amount":1}])";
// Puts the given slots at index 2 between valid levels, hence reelLevels[2] in the expected
// messages. Four levels are the minimum, so the count check passes and the fault inside the third
// one is reached.
std::string fourLevels(const std::string& third) {
    return R"({"reelLevels":[{"slotsInfo":)" + kSix + R"(},{"slotsInfo":)" + kSix + R"(},{"slotsInfo":)" +
           third + R"(},{"slotsInfo":)" + kSix + "}]}";
}

// Lets the framework print a failing case by its name in place of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& o, const BadFile& b) {
    return o << b.name;
}

class SlotConfigErrors : public ::testing::TestWithParam<BadFile> {};

TEST_P(SlotConfigErrors, NameTheFileTheFieldAndTheReason) {
    const std::string message = GetParam().parseMessage(GetParam().text);
    EXPECT_EQ(message, GetParam().expected);
    // Checked apart from the exact text, so an expected message that itself contained a line break
    // would fail as well.
    EXPECT_EQ(message.find('\n'), std::string::npos);
}

// Reading stops at the first fault, so a text has to be valid only up to that point. The bare 1
// entries after a bad slot fill the count to six and are not reached, and the two price cases
// leave out the later fields because the tenth price, index 9, fails first. The case names become
// part of the test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, SlotConfigErrors,
    ::testing::Values(
        BadFile{"MissingList", levels, "{}", "test.json: reelLevels: missing"},
        BadFile{"TooFewLevels", levels, R"({"reelLevels":[{"slotsInfo":)" + kSix + "}]}",
                "test.json: reelLevels: needs at least 4 entries (has 1)"},
        BadFile{"AmountZero", levels,
                fourLevels(R"([{"grade":"Common","amount":1},{"grade":"Common","amount":1},
                    {"grade":"Common","amount":0},{"grade":"Common","amount":1},{"grade":"Common","amount":1},
                    {"grade":"Common","amount":1}])"),
                "test.json: reelLevels[2].slotsInfo[2].amount: must be at least 1 (is 0)"},
        BadFile{"FiveSlots", levels,
                fourLevels(R"([{"grade":"Common","amount":1},{"grade":"Common","amount":1},
                    {"grade":"Common","amount":1},{"grade":"Common","amount":1},{"grade":"Common","amount":1}])"),
                "test.json: reelLevels[2].slotsInfo: needs at least 6 entries (has 5)"},
        BadFile{
            "UnknownGrade", levels, fourLevels(R"([{"grade":"Epic","amount":1}, 1, 1, 1, 1, 1])"),
            "test.json: reelLevels[2].slotsInfo[0].grade: unknown grade 'Epic' (Common, Rare or Legendary)"},
        // A billion casts per stop hung the battle's main thread.
        BadFile{"AmountTooLarge", levels,
                fourLevels(R"([{"grade":"Common","amount":1000000000}, 1, 1, 1, 1, 1])"),
                "test.json: reelLevels[2].slotsInfo[0].amount: must be at most 100 (is 1000000000)"},
        BadFile{"AmountNotANumber", levels, fourLevels(R"([{"grade":"Rare","amount":"two"}, 1, 1, 1, 1, 1])"),
                "test.json: reelLevels[2].slotsInfo[0].amount: must be a whole number"},
        // A text value is shown escaped: a line break or terminal escape would break the one line.
        BadFile{"ControlBytesInAText", images,
                R"({"imagesHolders":[{"magicClass":"Air\n\u001b[2J","grade":"Common","magicSprite":"x"}]})",
                "test.json: imagesHolders[0].magicClass: unknown element 'Air\\x0a\\x1b[2J' (Air, Fire, "
                "Lightning or "
                "Water)"},
        BadFile{"MissingIcon", images,
                R"({"imagesHolders":[{"magicClass":"Air","grade":"Common","magicSprite":"x"}]})",
                "test.json: imagesHolders: no image for Air Rare"},
        BadFile{"UnknownElement", images,
                R"({"imagesHolders":[{"magicClass":"Earth","grade":"Common","magicSprite":"x"}]})",
                "test.json: imagesHolders[0].magicClass: unknown element 'Earth' (Air, Fire, Lightning or "
                "Water)"},
        BadFile{
            "ShortPriceList", upgrades,
            R"({"commonDamagePerLevel":1,"commonPrices":[1,2,3],"rareDamagePerLevel":1,"priceToOpenRare":1,
                    "rarePrices":[],"legendaryDamagePerLevel":1,"priceToOpenLegendary":1,"legendaryPrices":[]})",
            "test.json: commonPrices: needs at least 10 entries (has 3)"},
        // Past 2^63 the number only fits unsigned: it was read as -1.
        BadFile{"PriceOf2To64Minus1", upgrades,
                R"({"commonDamagePerLevel":1,"commonPrices":[1,2,3,4,5,6,7,8,9,18446744073709551615]})",
                "test.json: commonPrices[9]: must be at most 1000000000 (is 18446744073709551615)"},
        BadFile{"PriceOf2To63", upgrades,
                R"({"commonDamagePerLevel":1,"commonPrices":[1,2,3,4,5,6,7,8,9,9223372036854775808]})",
                "test.json: commonPrices[9]: must be at most 1000000000 (is 9223372036854775808)"},
        // Past the range of a double: the parser's own error escaped and aborted the game.
        BadFile{"NumberPastTheDoubleRange", slotGame, R"({"timeForStop":1e400})",
                "test.json: (top level): not valid JSON: number overflow parsing '1e400'"},
        BadFile{"StopTimeTooLong", slotGame, R"({"timeForStop":1e30})",
                "test.json: timeForStop: must be at most 60 (is 1e+30)"},
        BadFile{"NegativeCooldown", magics,
                R"({"magics":[{"magicClass":"Air","itemGrade":"Common","startDamage":1,"reelCooldown":-1}]})",
                "test.json: magics[0].reelCooldown: must be at least 0 (is -1)"},
        BadFile{"TopLevelNotAnObject", slotGame, "[1, 2]", "test.json: (top level): must be an object"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SlotConfigErrors, MalformedJsonSaysWhereItBroke) {
    const std::string message = levels("{\"reelLevels\": [");
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    // What follows is the parser's own wording, which is left open.
    EXPECT_EQ(message.rfind("test.json: (top level): not valid JSON: ", 0), 0u) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
}

TEST(SlotConfigErrors, AMissingFileNamesItsPath) {
    try {
        // Reads the file directly, without parsing, so the message carries the full path and the
        // system's reason in place of a field.
        readConfigFile("/nonexistent/config/reel_levels.json");
        FAIL() << "read a missing file";
    } catch (const ConfigError& e) {
        EXPECT_STREQ(e.what(),
                     "/nonexistent/config/reel_levels.json: (file): cannot read: No such file or directory");
    }
}

namespace {

namespace fs = std::filesystem;

// A copy of the shipped assets in a scratch folder, for breaking one file.
class StartupConfig : public testing::Test {
protected:
    // The process id is part of the name, so test programs running side by side do not overwrite
    // each other's copies.
    fs::path dir = fs::temp_directory_path() / ("spellreel-config-" + std::to_string(::getpid()));
    void SetUp() override {
        // Clears what an aborted run with the same process id may have left; removing a folder
        // that does not exist is no error. Without it the copy below could meet existing files and
        // throw.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // With no options given, the copy creates the target folder and takes the files directly
        // inside the source, but not its subfolders.
        fs::copy(fs::path(SPELLREEL_TEST_ASSETS_DIR) / "config", dir / "config");
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the text is on disk before the next read.
        std::ofstream(dir / "config" / name, std::ios::trunc) << text;
    }
    // Reads the whole scratch configuration again on each call, so it reflects every change made
    // to the files so far.
    std::string message() {
        try {
            readGameConfig(dir.string());
        } catch (const ConfigError& e) {
            return e.what();
        }
        return "(accepted)";
    }
};

} // namespace

// Files the battle reads were only read when Play was pressed; now every one is read at start.
TEST_F(StartupConfig, EveryFileIsReadAndTheFirstBadOneIsNamed) {
    // The untouched copy has to pass first; otherwise a later message could come from the shipped
    // files and not from the change made here.
    EXPECT_EQ(message(), "(accepted)");
    const GameConfig config = readGameConfig(dir.string());
    EXPECT_EQ(config.magics.size(), 12u);
    EXPECT_GT(config.slotGame.timeForStop, 0.f);

    // The broken files pile up and are not repaired. Each new fault is named ahead of the older
    // ones, which shows the reading order: reel_levels.json before magics.json before
    // slot_game.json. The faults therefore have to be made from the last file to the first, or an
    // earlier one would hide the next.
    write("slot_game.json", R"({"timeForStop": -1})");
    EXPECT_EQ(message(), "slot_game.json: timeForStop: must be at least 0 (is -1)");
    write("magics.json", "{");
    EXPECT_EQ(message().rfind("magics.json: (top level): not valid JSON: ", 0), 0u);
    fs::remove(dir / "config" / "reel_levels.json");
    // A file that cannot be read is named by its full path, whereas a fault in its content is
    // reported under the bare file name.
    EXPECT_EQ(message(), (dir / "config" / "reel_levels.json").string() +
                             ": (file): cannot read: No such file or directory");
}

// A file added to assets/config without joining the start-up list would go unchecked.
TEST(StartupConfigList, NamesEveryShippedFile) {
    // The comparison runs one way: each file in the folder must be in the list. A listed name
    // without a file is not noticed here, but reading the configuration would refuse it.
    std::set<std::string> listed;
    for (const ConfigFile& f : configFiles())
        listed.insert(f.name);
    for (const auto& entry : fs::directory_iterator(fs::path(SPELLREEL_TEST_ASSETS_DIR) / "config")) {
        // Subfolders and other entries that are not plain files are passed over, so only files
        // directly in the folder need an entry in the list.
        if (!entry.is_regular_file()) continue;
        EXPECT_TRUE(listed.contains(entry.path().filename().string()))
            << entry.path().filename() << " is not read at start-up";
    }
}
