/*
 * Checks how command-line arguments become an app::Options, what is refused, and which exit code
 * the process gets. parseOptions() is fed argument lists directly and reports a bad one by
 * throwing std::invalid_argument; runCommandLine() is fed a C-style argv, and there such a mistake
 * turns into exit code 2 and a message on stderr. displayProblem() is asked apart from both, with
 * a made-up environment, so its answer does not depend on the machine that runs the tests.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"

using app::parseOptions;

TEST(CommandLine, ReadsEveryOption) {
    auto o = parseOptions(
        {"--headless",    "--no-render", "--data-dir",   "/tmp/x",  "--seed",      "42",
         "--frames",      "10",          "--seconds",    "2.5",     "--dt",        "0.02",
         "--script",      "s.txt",       "--screenshot", "out.png", "--log-level", "debug",
         "--window",      "720x1280",    "--fullscreen", "--lang",  "TR",          "--developer-keys",
         "--battle-crowd"});
    EXPECT_TRUE(o.headless && o.noRender && o.fullscreen && o.developerKeys && o.battleCrowd);
    // An empty list is valid input and leaves both switches off: they have to be asked for by
    // name.
    EXPECT_FALSE(parseOptions({}).developerKeys || parseOptions({}).battleCrowd);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(*o.frames, 10);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_DOUBLE_EQ(*o.dt, 0.02);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.logLevel, "debug");
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    // Upper case is accepted, although the refusal message lists the languages in lower case.
    EXPECT_EQ(o.language, Tesk::Language::TR);
    auto refresh = parseOptions({"--refresh-tables", "--tables-host", "http://127.0.0.1:8080"});
    EXPECT_TRUE(refresh.refreshTables);
    EXPECT_EQ(refresh.tablesHost, "http://127.0.0.1:8080");
}

TEST(CommandLine, RejectsUnknownOptionsAndBadValuesWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--fly"}, "unknown option: '--fly'"},
        // Outside bytes are shown escaped: a terminal would take them as commands.
        {{"--fly\x1b]2;owned\x07"}, "unknown option: '--fly\\x1b]2;owned\\x07'"},
        {{"--frames", "1\n2"}, "bad value for --frames: '1\\x0a2'"},
        {{"--lang", "\x9b\xc2\x9b'"}, "bad value for --lang: '\\x9b\\xc2\\x9b\\x27' (want ru, en or tr)"},
        {{"--window", std::string(500, 'y')},
         "bad value for --window: '" + std::string(80, 'y') + "...' (want WxH)"},
        {{"--frames"}, "missing value for --frames"},
        {{"--frames", "ten"}, "bad value for --frames: 'ten'"},
        {{"--frames", "-3"}, "bad value for --frames: must not be negative"},
        {{"--seconds", "1s"}, "bad value for --seconds: '1s'"},
        {{"--seconds", "-1"}, "bad value for --seconds: must be from 0 to 10000000"},
        // Non-finite or vanishing times would never reach the stop condition: the run hangs.
        {{"--seconds", "nan"}, "bad value for --seconds: must be from 0 to 10000000"},
        {{"--seconds", "inf"}, "bad value for --seconds: must be from 0 to 10000000"},
        {{"--dt", "0"}, "bad value for --dt: must be from 0.000001 to 1"},
        {{"--dt", "nan"}, "bad value for --dt: must be from 0.000001 to 1"},
        {{"--dt", "1e-300"}, "bad value for --dt: must be from 0.000001 to 1"},
        {{"--dt", "2"}, "bad value for --dt: must be from 0.000001 to 1"},
        // An empty folder would silently mean the player's real save folder.
        {{"--data-dir", ""}, "bad value for --data-dir: must not be empty"},
        {{"--seed", "-1"}, "bad value for --seed: '-1'"},
        {{"--log-level", "loud"}, "bad value for --log-level: 'loud'"},
        {{"--window", "big"}, "bad value for --window: 'big' (want WxH)"},
        {{"--window", "10x10"}, "bad value for --window: at least 64x64"},
        {{"--lang", "de"}, "bad value for --lang: 'de' (want ru, en or tr)"},
        {{"--lang"}, "missing value for --lang"},
    };
    for (auto& c : cases) {
        try {
            parseOptions(c.args);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // rows still run; an exception of another type is not caught here and fails the test.
            ADD_FAILURE() << "accepted " << c.args[0];
        } catch (const std::invalid_argument& e) {
            // The message is compared whole, so the table also fixes quoting, escaping and
            // cutting: 1, newline, 2 comes back as '1\x0a2' on one line, and 500 letters come back
            // as 80 and three dots.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(CommandLine, ExitCodes) {
    auto run = [](std::vector<std::string> args) {
        args.insert(args.begin(), "spellreel");
        // These pointers lead into the strings of args, so args must not change from here until
        // the command returns. No null pointer ends the list: the count is its only bound.
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        return app::runCommandLine(int(argv.size()), argv.data());
    };
    // One capture spans both runs, so the searches below look through the help and the version
    // text together.
    testing::internal::CaptureStdout();
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_EQ(run({"--version"}), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("usage: spellreel"), std::string::npos);
    EXPECT_NE(out.find("spellreel " SPELLREEL_VERSION), std::string::npos);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"--bogus"}), 2);
    // A known option without its partner gives the same code as an unknown one.
    EXPECT_EQ(run({"--no-render"}), 2); // needs --headless
    EXPECT_EQ(run({"--lang", "xx"}), 2);
    EXPECT_EQ(run({"--tables-host", "http://x"}), 2); // needs --refresh-tables
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("spellreel: unknown option: '--bogus' (see --help)"), std::string::npos);
}

// Without a display SDL falls back to an invisible off-screen window that runs for ever.
TEST(CommandLine, WindowedRunNeedsADisplayOrAChosenVideoDriver) {
    struct Case {
        bool headless;
        const char* driver; // SDL_VIDEODRIVER
        const char* x11;    // DISPLAY
        const char* wayland;
        bool refused;
    } cases[] = {
        {false, nullptr, nullptr, nullptr, true},      {false, "", "", "", true},
        {true, nullptr, nullptr, nullptr, false},      {false, nullptr, ":0", nullptr, false},
        {false, nullptr, nullptr, "wayland-0", false}, {false, "dummy", nullptr, nullptr, false},
    };
    // Static storage lets the lambda read the current row without capturing it, and a lambda
    // without captures can still convert to a plain function pointer.
    static const Case* current = nullptr;
    for (const Case& c : cases) {
        current = &c;
        app::Options o;
        o.headless = c.headless;
        const std::string problem = app::displayProblem(o, [](const char* name) -> const char* {
            const std::string n = name;
            if (n == "SDL_VIDEODRIVER") return current->driver;
            if (n == "DISPLAY") return current->x11;
            if (n == "WAYLAND_DISPLAY") return current->wayland;
            return nullptr;
        });
        // An empty string means the run may go on. Unset and empty variables count alike (rows 0
        // and 1 are refused), and one variable with a value is enough (rows 3 to 5).
        EXPECT_EQ(!problem.empty(), c.refused) << "case " << (&c - cases);
        if (c.refused) {
            EXPECT_NE(problem.find("no display found"), std::string::npos) << problem;
            EXPECT_NE(problem.find("--headless"), std::string::npos) << problem;
            EXPECT_EQ(problem.find('\n'), std::string::npos) << "one line";
        }
    }
}
