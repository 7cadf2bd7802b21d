// The balance simulator plays real battles of the shipped game: a small seeded run of the first
// level is won, and the report depends on the seed alone, not on how many processes play it.
// The same automatic player, let loose on a fresh save, earns money, buys and moves on.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "app/game_app.h"
#include "app/simulate.h"
#include "content/config/game_config.h"

namespace {

// Runs the balance simulator and the automatic player inside the test process and checks what they
// print, refuse and save. This helper gives the simulator two temporary files, reads both back
// from the start and returns the report; a nonzero exit code fails the test with the error text
// but doesn't stop it. Reports are compared as whole texts, so a single differing character
// counts. The autoplay test instead runs a full GameApp and reads the save it wrote.
std::string simulate(app::SimulateOptions o) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int rc = app::runSimulation(o, out, err, nullptr);
    auto text = [](std::FILE* f) {
        std::string s;
        std::rewind(f);
        // `c` is an int so that a byte of value 255 is not mistaken for EOF.
        for (int c; (c = std::fgetc(f)) != EOF;)
            s += char(c);
        std::fclose(f);
        return s;
    };
    const std::string printed = text(out);
    const std::string problems = text(err);
    EXPECT_EQ(rc, 0) << problems;
    return printed;
}

TEST(Simulate, FirstLevelIsWonAndTheReportDependsOnTheSeedAlone) {
    content::loadGameConfig();
    app::SimulateOptions o;
    o.runs = 4;
    o.seed = 1;
    o.json = true;
    o.jobs = 1;
    const std::string one = simulate(o);
    o.jobs = 2;
    // Same seed and same four runs, now with two jobs instead of one: the text must match to the
    // byte, so neither the split nor the finishing order may show in it.
    EXPECT_EQ(simulate(o), one);

    const auto report = nlohmann::json::parse(one);
    ASSERT_EQ(report["levels"].size(), 1u);
    const auto& level = report["levels"][0];
    EXPECT_EQ(level["level"], 1);
    EXPECT_EQ(level["runs"], 4);
    EXPECT_EQ(level["wins"], 4) << one;
    // Real battles: they take game time, every one opens the booster choice, and a victory
    // leaves the character alive and pays.
    EXPECT_GT(level["seconds"]["p10"].get<double>(), 10);
    EXPECT_GE(level["boosters"]["p10"].get<double>(), 1);
    EXPECT_GT(level["health_left_on_win"]["p10"].get<double>(), 0);
    EXPECT_GT(level["reward"]["mean"].get<double>(), 0);

    // Another seed plays other battles.
    o.seed = 2;
    EXPECT_NE(simulate(o), one);
}

TEST(Simulate, RejectsWhatItCannotPlay) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--level", "0"}, "bad value for --level: from 1 to 15, or all"},
        {{"--level", "16"}, "bad value for --level: from 1 to 15, or all"},
        {{"--level", "two"}, "bad value for --level: 'two'"},
        {{"--runs", "0"}, "bad value for --runs: from 1 to 1000000"},
        {{"--jobs"}, "missing value for --jobs"},
        {{"--policy", "clever"}, "bad value for --policy: 'clever' (want random or greedy)"},
        {{"--campaign", "--level", "3"}, "--campaign plays every level: leave out --level or give all"},
        {{"--frames", "3"}, "unknown option for simulate: --frames"},
    };
    // The 15 passed in is the highest level, which is why 16 is refused and the messages name that
    // range. An accepted case is reported without ending the loop, so the remaining ones are still
    // tried.
    for (const auto& c : cases) {
        try {
            app::parseSimulateOptions(c.args, 15);
            ADD_FAILURE() << "accepted " << c.args[0];
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    const app::SimulateOptions all = app::parseSimulateOptions({"--level", "all", "--policy", "greedy"}, 15);
    EXPECT_EQ(all.firstLevel, 1);
    EXPECT_EQ(all.lastLevel, 15);
    EXPECT_EQ(all.policy, app::CardPolicy::Greedy);
    EXPECT_TRUE(app::parseSimulateOptions({"--campaign"}, 15).allLevels);
}

TEST(Autoplay, TenMinutesFromAFreshSaveBuyUpgradesAndWinALevel) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("spellreel-autoplay-" + std::to_string(::getpid()));
    // Clearing the folder is what makes the save fresh, as a leftover one would carry earlier
    // progress into the run.
    fs::remove_all(dir);
    app::Options o;
    o.headless = true;
    o.noRender = true;
    o.autoplay = true;
    o.seconds = 600;
    o.seed = 1;
    o.dataDir = dir.string();
    ASSERT_EQ(app::GameApp(o).run(), 0);

    std::ifstream f(dir / "prefs.json");
    const auto prefs = nlohmann::json::parse(f);
    const std::string save = prefs["strings"]["data"];
    fs::remove_all(dir);
    // Reads a number from the save's text: for "| level: 2" it skips the 9 characters of "| level:
    // " and parses 2. The leading bar keeps "level" from matching inside
    // "air_common_damage_level". An absent key gives -1.
    auto value = [&](const std::string& key) {
        const std::string entry = "| " + key + ": ";
        const auto at = save.find(entry);
        return at == std::string::npos ? -1 : std::stoi(save.substr(at + entry.size()));
    };
    // Location 0 with level 1 gives 1, and location 1 with level 0 gives 100, so either kind of
    // progress passes. A fresh 0 and 0 fails, as do two absent keys, which give -101.
    EXPECT_GT(value("location") * 100 + value("level"), 0) << save;
    int bought = 0;
    // One upgrade in any of the four elements is enough if the others stand at 0; with all four
    // keys absent the sum is -4 and the check fails.
    for (const char* element : {"air", "fire", "lightning", "water"})
        bought += value(std::string(element) + "_common_damage_level");
    EXPECT_GT(bought, 0) << save;
}

} // namespace
