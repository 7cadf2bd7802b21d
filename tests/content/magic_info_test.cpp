// What the info panel says of a magic: its damage line follows the saved upgrades, its
// description carries the numbers of the magic's configuration, and every kind has its text in
// every language.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "content/magic/magic_builder.h"
#include "content/slot/slot_config.h"
#include "content/ui/info_panel.h"
#include "game/magic/magic_data_provider.h"
#include "game/test_saves.h"

using namespace content;
using namespace GameAssets::Scripts;

namespace {

// Joins the arguments with "|", so a description with two numbers reads "5|2" and one without
// numbers reads as an empty string.
std::string argsOf(const Tesk::TextLine& line) {
    std::string out;
    for (const Tesk::TextArg& a : line.args)
        out += (out.empty() ? "" : "|") + a.value;
    return out;
}

} // namespace

TEST(MagicInfo, TheDamageLineFollowsTheSavedUpgrades) {
    // There is one price for each upgrade step, so the number of prices is also the last level a
    // common magic can reach.
    const int commonSteps = int(loadMagicUpgrades().CommonPrices().size());
    struct Case {
        const char* what;
        ItemGrade grade;
        bool bought;
        int level;
        const char* key;
        int damageLevel, nextLevel; // the levels the two numbers are at (-1: no second number)
    } cases[] = {
        {"a fresh common magic", ItemGrade::Common, false, 0, "info_damage_next", 0, 1},
        {"a common magic two levels up", ItemGrade::Common, false, 2, "info_damage_next", 2, 3},
        {"a common magic at its last level", ItemGrade::Common, false, commonSteps, "info_damage_max",
         commonSteps, -1},
        {"a rare magic not yet opened", ItemGrade::Rare, false, 0, "info_damage_closed", 0, -1},
        {"a rare magic opened", ItemGrade::Rare, true, 1, "info_damage_next", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSaves saves;
        // Both the opened flag and the level are saved before magicFacts is called, because the
        // facts are expected to reflect them.
        MagicDataProvider::SetBool(MagicDataProvider::GetMagicBoughtKey(MagicClass::Water, c.grade),
                                   c.bought);
        MagicDataProvider::SetInt(MagicDataProvider::GetMagicDamageLevelKey(MagicClass::Water, c.grade),
                                  c.level);
        auto facts = magicFacts(MagicClass::Water, c.grade);
        ASSERT_TRUE(facts);
        // The second value is the cooldown to show, here the magic's own. Of the four lines the
        // test reads the name (0), the damage (2) and the cooldown (3).
        const auto lines = infoLines({*facts, float(facts->cooldown)});
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0].key, facts->nameKey);
        EXPECT_EQ(lines[2].key, c.key);
        const int start = int(facts->definition->startDamage),
                  step = loadMagicUpgrades().DamagePerLevel(c.grade);
        // At level 2 this is the start damage plus two steps, followed by "|" and the start damage
        // plus three. A magic at its last level or not yet opened has no second number.
        std::string expected = std::to_string(start + step * c.damageLevel);
        if (c.nextLevel >= 0) expected += "|" + std::to_string(start + step * c.nextLevel);
        EXPECT_EQ(argsOf(lines[2]), expected);
        EXPECT_EQ(argsOf(lines[3]), std::to_string(facts->definition->reelCooldown));
    }
}

// A configured number appears only if the kind's text has a place for it: the Fireball's speed is
// left out, while the Tornado shows both durations in a fixed order. The ChainedLightning has no
// tuning at all and still shows 3, so that number does not need to be configured.
TEST(MagicInfo, TheDescriptionShowsTheConfiguredNumbers) {
    struct Case {
        const char* kind;
        std::map<std::string, float> tuning;
        const char* key;
        const char* args;
    } cases[] = {
        {"Fireball", {{"speed", 12}}, "magic_does_fireball", ""},
        {"IceBlast", {{"freezeDuration", 2}}, "magic_does_iceblast", "2"},
        {"Tornado", {{"duration", 5}, {"slowDuration", 2}}, "magic_does_tornado", "5|2"},
        // Without its number the text says what the magic does without one.
        {"IceArrowRare", {}, "magic_does_icearrowrare_plain", ""},
        {"ChainedLightning", {}, "magic_does_chainedlightning", "3"},
    };
    for (const Case& c : cases) {
        MagicDefinitionConfig m;
        m.kind = c.kind;
        m.tuning = c.tuning;
        const Tesk::TextLine line = describeMagic(m);
        EXPECT_EQ(line.key, c.key) << c.kind;
        EXPECT_EQ(argsOf(line), c.args) << c.kind;
    }
}

// Numbers are rounded to one decimal and a zero decimal is dropped, so 2.97 becomes 3.0 and reads
// "3". A half goes up: 0.25, which a float holds exactly, gives 0.3 and not 0.2. Russian and
// Turkish write a comma.
TEST(MagicInfo, NumbersReadAsThePlayersLanguageWritesThem) {
    using Tesk::Language;
    struct Case {
        float value;
        Language language;
        const char* shown;
    } cases[] = {{3, Language::EN, "3"},       {2.86f, Language::EN, "2.9"}, {1.5f, Language::RU, "1,5"},
                 {0.25f, Language::TR, "0,3"}, {2.97f, Language::EN, "3"},   {-0.5f, Language::EN, "-0.5"}};
    for (const Case& c : cases)
        EXPECT_EQ(shortNumber(c.value, c.language), c.shown) << c.value;
}

// Every kind the magic builder makes says what it does in all three languages, with as many
// numbers as its text shows.
TEST(MagicInfo, EveryKindHasItsTextInEveryLanguage) {
    // If the file cannot be opened, rows stays empty and the first kind fails with "no text".
    std::ifstream in(std::string(SPELLREEL_TEST_ASSETS_DIR) + "/config/localization_main.csv");
    std::map<std::string, std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        // Splits at every comma and knows no quoting, so a comma inside a text would make a fifth
        // cell and fail the size check below.
        std::vector<std::string> cells;
        std::stringstream s(line);
        for (std::string cell; std::getline(s, cell, ',');)
            cells.push_back(cell);
        // Keyed by the text's key; a later row with the same key replaces the earlier one.
        if (!cells.empty()) rows[cells[0]] = cells;
    }
    for (const std::string& kind : magicKinds()) {
        MagicDefinitionConfig m;
        m.kind = kind;
        // Each number the kind may show, configured, and none.
        for (float value : {2.f, -1.f}) {
            // The first pass gives all four names the value 2, whether or not the kind uses them.
            // The -1 of the second pass is just a signal to clear them, which may lead to another
            // key with fewer numbers.
            if (value > 0)
                for (const char* name : {"freezeTime", "freezeDuration", "duration", "slowDuration"})
                    m.tuning[name] = value;
            else
                m.tuning.clear();
            const Tesk::TextLine line = describeMagic(m);
            auto row = rows.find(line.key);
            ASSERT_NE(row, rows.end()) << kind << ": no text " << line.key;
            // The key and three languages. An empty last cell is not returned by getline, so a
            // missing final translation shows up here as a row of 3.
            ASSERT_EQ(row->second.size(), 4u) << line.key;
            for (size_t language = 1; language < 4; ++language) {
                const std::string& text = row->second[language];
                EXPECT_FALSE(text.empty()) << line.key;
                for (size_t i = 0; i < 3; ++i) {
                    std::string mark = "{0}";
                    mark[1] = char('0' + i);
                    // The mark must be in the text exactly when there is a number for it. With one
                    // argument, "{0}" has to appear and "{1}" and "{2}" must not, so neither a
                    // lost number nor a bare mark can reach the player.
                    EXPECT_EQ(text.find(mark) != std::string::npos, i < line.args.size())
                        << line.key << " in column " << language << ", number " << i;
                }
            }
        }
    }
}
