/*
 * Turns the program's arguments into one run of the game and an exit code. runCommandLine first
 * branches off "simulate", which has its own argument handling, and otherwise has parseOptions
 * fill an Options, or throw at the first bad argument. Checks that need two options together, or
 * the environment, come after parsing, and the asset folder is searched for only once they pass.
 * GameApp is built last, from the same Options. A refused command line, a missing display and a
 * bad configuration all end with 2, while missing assets end with 1.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "app/game_app.h"
#include "app/install_paths.h"
#include "app/refresh_tables.h"
#include "app/simulate.h"
#include "content/config/game_config.h"
#include "content/localization/localization_setup.h"
#include "content/slot/slot_config.h"
#include "engine/core/log.h"
#include "engine/core/printable.h"
#include "framework/internal/language.h"
#include "game/battle/battle_speed.h"
#include "platform/desktop/system_locale.h"

namespace app {

namespace {

constexpr double kMaxSeconds = 1e7; // about four months
constexpr double kMinDt = 1e-6;

// Accepts the text only when the number fills all of it: "12" passes, but "12x" stops at the x and
// "" has no number, so both throw. std::from_chars ignores the locale, skips no leading spaces and
// reports overflow through ec. For double it also reads "nan" and "inf", so callers must check the
// range themselves.
template <class T> T parseNumber(const std::string& option, const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        throw std::invalid_argument("bad value for " + option + ": " + engine::quoted(text));
    return value;
}

// A variable that is present but empty counts as not set, so "DISPLAY=" does not pass for a
// display.
bool isSet(const char* value) {
    return value && *value;
}

// Has the signature displayProblem takes for its lookup. The returned text belongs to the
// environment and must not be freed.
const char* readEnvironment(const char* name) {
    return std::getenv(name);
}

} // namespace

// Finds the assets and loads the game's configuration from them: 0, or the exit code after
// saying what is wrong. With `refresh`, only finds them and refreshes the tables instead.
static int prepareAssets(const char* argv0, const Options& o) {
    const std::filesystem::path exe = executablePath(argv0);
    const AssetRoots roots = defaultAssetRoots();
    const std::filesystem::path assets = findAssetsDir(exe, roots);
    if (assets.empty()) {
        // The candidates are listed again from the same exe and roots, so that the message can
        // name the folders, separated by commas.
        std::string tried;
        for (const auto& dir : assetCandidates(exe, roots))
            tried.append(tried.empty() ? "" : ", ").append(dir.string());
        std::fprintf(stderr, "spellreel: cannot find the game's assets (looked in %s)\n", tried.c_str());
        return 1;
    }
    engine::log::debug("assets: " + assets.string());
    // Leaves before the configuration is loaded, so tables that would fail to load can still be
    // refreshed.
    if (o.refreshTables) return refreshTables((assets / "config").string(), o.tablesHost, stdout, stderr);
    content::setAssetsDir(assets.string());
    // o.language is empty unless --lang was given; the system's locale is passed next to it as the
    // other source.
    content::setLanguageChoice({platform::messagesLocale(), o.language});
    // All of it now, before the saves are opened: a bad file is reported and nothing is touched.
    try {
        content::loadGameConfig();
    } catch (const content::ConfigError& e) {
        // Only ConfigError becomes exit code 2; an exception of another type passes through to the
        // caller.
        std::fprintf(stderr, "spellreel: bad configuration: %s\n", e.what());
        return 2;
    }
    return 0;
}

// The lookup is a parameter, so the answer depends only on the arguments and a caller can supply
// an environment of its own. Refreshing tables passes because it ends before a window is opened.
// SDL_VIDEODRIVER counts with any non-empty value; the driver's name is not checked here.
std::string displayProblem(const Options& o, const char* (*env)(const char*)) {
    if (o.headless || o.refreshTables || isSet(env("SDL_VIDEODRIVER")) || isSet(env("DISPLAY")) ||
        isSet(env("WAYLAND_DISPLAY")))
        return {};
    return "spellreel: no display found (DISPLAY and WAYLAND_DISPLAY are not set); "
           "run without a window with --headless, e.g. spellreel --headless --seconds 2 --screenshot "
           "menu.png";
}

std::string usage() {
    // The defaults in this text are typed by hand: 540x960 repeats Options, and 1/60 repeats the
    // fallback in GameApp::start. Change them together.
    return "usage: spellreel [options]\n"
           "  --help                 show this help and exit\n"
           "  --version              print the version and exit\n"
           "  --headless             run without a window or sound\n"
           "  --no-render            with --headless: skip drawing\n"
           "  --data-dir DIR         where saves are kept (default $XDG_DATA_HOME/spellreel)\n"
           "  --seed N               seed the shared random source\n"
           "  --frames N             stop after N frames\n"
           "  --seconds S            stop after S seconds of real time\n"
           "  --dt S                 fixed frame time for headless runs (default 1/60)\n"
           "  --script FILE          drive the game from a script\n"
           "  --screenshot FILE      save a PNG of the last frame\n"
           "  --window WxH           window size (default 540x960)\n"
           "  --fullscreen           start in full screen\n"
           "  --log-level LEVEL      debug, info, warning, error or off\n"
           "  --frame-report         at exit, log frame times: the worst, its phases, the autosave's\n"
           "  --developer-keys       in battle, keys 1-4 add an Air, Fire, Lightning or Water reel\n"
           "  --battle-crowd         battles with five reels and sixty enemies that do not die, for\n"
           "                         measuring frame rates: logs the frames per second and ends the run\n"
           "  --lang ru|en|tr        show the game in this language (default: the system's locale)\n"
           "  --refresh-tables       fetch the sheets of assets/config/tables.json into assets/config\n"
           "  --tables-host URL      with --refresh-tables: the spreadsheet service's address\n"
           "  --autoplay             let the game play itself from the current save: upgrades, levels,\n"
           "                         booster choices (stop it with --seconds)\n"
           "  --battle-speed 1|2|3   play battles at this speed (kept for later runs)\n"
           "  simulate ...           play many battles headless and report per level (simulate --help)\n";
}

// One pass from left to right. An option given twice keeps its last value, and the first error
// throws, so a caller never gets a half-filled Options. Rules that join two options are left to
// runCommandLine, since the order on the command line is free.
Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i onto it, so call it once per option. For
        // {"--frames", "10"} it returns "10" with i at 1, and the loop then goes on at 2. The
        // reference a was bound earlier and still names the option, which keeps the error messages
        // right.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument("missing value for " + a);
            return args[++i];
        };
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--no-render")
            o.noRender = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--frame-report")
            o.frameReport = true;
        else if (a == "--developer-keys")
            o.developerKeys = true;
        else if (a == "--battle-crowd")
            o.battleCrowd = true;
        else if (a == "--refresh-tables")
            o.refreshTables = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--battle-speed") {
            const std::string& v = value();
            if (v != "1" && v != "2" && v != "3")
                throw std::invalid_argument("bad value for --battle-speed: '" + v + "' (want 1, 2 or 3)");
            // The check above leaves exactly one digit, so '2' - '0' gives 2.
            o.battleSpeed = v[0] - '0';
        } else if (a == "--tables-host")
            o.tablesHost = value();
        else if (a == "--lang") {
            const std::string& v = value();
            o.language = Tesk::LanguageFromCode(v);
            if (!o.language)
                throw std::invalid_argument("bad value for --lang: " + engine::quoted(v) +
                                            " (want ru, en or tr)");
        } else if (a == "--frames") {
            o.frames = parseNumber<long long>(a, value());
            // The signed type lets "-5" parse, hence this test. 0 is allowed, but GameApp::frame
            // compares after counting a frame, so a completed first frame ends the run for 0 as it
            // does for 1.
            if (*o.frames < 0) throw std::invalid_argument("bad value for --frames: must not be negative");
        } else if (a == "--seconds") {
            o.seconds = parseNumber<double>(a, value());
            // NaN fails every comparison, so the test is written to let only finite values through.
            if (!(*o.seconds >= 0 && *o.seconds <= kMaxSeconds))
                throw std::invalid_argument("bad value for --seconds: must be from 0 to " +
                                            std::to_string(int(kMaxSeconds)));
        } else if (a == "--dt") {
            o.dt = parseNumber<double>(a, value());
            // Below a microsecond a frame adds nothing to the float clocks: time would stand still.
            if (!(*o.dt >= kMinDt && *o.dt <= 1))
                throw std::invalid_argument("bad value for --dt: must be from 0.000001 to 1");
        } else if (a == "--seed")
            o.seed = parseNumber<unsigned long long>(a, value());
        else if (a == "--data-dir") {
            o.dataDir = value();
            // An empty folder name would mean "the default", i.e. the player's real saves.
            if (o.dataDir.empty()) throw std::invalid_argument("bad value for --data-dir: must not be empty");
        } else if (a == "--script")
            o.script = value();
        else if (a == "--screenshot")
            o.screenshot = value();
        else if (a == "--log-level") {
            o.logLevel = value();
            // The parsed level is dropped: this call only proves the text valid. Options keeps the
            // text, and runCommandLine parses it again.
            engine::log::Level l;
            if (!engine::log::parseLevel(o.logLevel, l))
                throw std::invalid_argument("bad value for --log-level: " + engine::quoted(o.logLevel));
        } else if (a == "--window") {
            const std::string& v = value();
            auto x = v.find('x');
            if (x == std::string::npos)
                throw std::invalid_argument("bad value for --window: " + engine::quoted(v) + " (want WxH)");
            // Splits at the first x: "800x600" gives 800 and 600. In "800x600x2" the height text
            // is "600x2", which parseNumber refuses, as it does the empty width of "x600".
            o.windowWidth = parseNumber<int>(a, v.substr(0, x));
            o.windowHeight = parseNumber<int>(a, v.substr(x + 1));
            // The lower limit also turns away zero and negative sizes, which parse as int.
            if (o.windowWidth < 64 || o.windowHeight < 64)
                throw std::invalid_argument("bad value for --window: at least 64x64");
        } else
            throw std::invalid_argument("unknown option: " + engine::quoted(a));
    }
    return o;
}

int runCommandLine(int argc, char** argv) {
    // Recognised only as the first argument; anywhere else parseOptions meets it as an unknown
    // option. The log level is raised before the assets are prepared, which keeps their debug line
    // out of the output.
    if (argc > 1 && std::string(argv[1]) == "simulate") {
        engine::log::setLevel(engine::log::Level::Warning);
        // Default Options: no --lang choice and no table refresh apply to a simulation.
        if (int code = prepareAssets(argv[0], Options{}); code != 0) return code;
        // Skips the program's name and the word "simulate"; the rest is left for the command to
        // read.
        return runSimulateCommand(std::vector<std::string>(argv + 2, argv + argc));
    }
    Options o;
    try {
        o = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "spellreel: %s (see --help)\n", e.what());
        return 2;
    }
    // Help and version come before the display and asset checks, so they work on a machine that
    // has neither. Parsing has already happened, so a bad option beside --help is still an error.
    if (o.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("spellreel %s\n", SPELLREEL_VERSION);
        return 0;
    }
    // The result can be ignored because o.logLevel is either the default "info" or text that
    // parseOptions accepted. The level is set before prepareAssets, which logs.
    engine::log::Level level;
    engine::log::parseLevel(o.logLevel, level);
    engine::log::setLevel(level);
    if (!o.tablesHost.empty() && !o.refreshTables) {
        std::fprintf(stderr, "spellreel: --tables-host needs --refresh-tables (see --help)\n");
        return 2;
    }
    // GameApp::drawing() leaves drawing out only when both options are set, so --no-render alone
    // is refused instead of being accepted for a window.
    if (o.noRender && !o.headless) {
        std::fprintf(stderr, "spellreel: --no-render needs --headless (see --help)\n");
        return 2;
    }
    if (std::string problem = displayProblem(o, readEnvironment); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 2;
    }
    // With --refresh-tables the run ends here even on code 0: the refresh was the whole job.
    if (int code = prepareAssets(argc > 0 ? argv[0] : nullptr, o); code != 0 || o.refreshTables) return code;
    if (o.battleSpeed) GameAssets::Scripts::BattleSpeed::SetRunSpeed(o.battleSpeed);
    // On the heap so that release() below can leave it alive; a local object would be destroyed on
    // return.
    auto game = std::make_unique<GameApp>(o);
    const int exitCode = game->run();
    // In the browser the page goes on calling the game's frames after this returns: the game
    // stays for as long as the page does.
    if (game->running()) game.release();
    return exitCode;
}

} // namespace app
