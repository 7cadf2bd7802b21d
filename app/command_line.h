// The spellreel command: parses options and runs the game in a window or headless.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/internal/language.h"

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool noRender = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::optional<double> dt;
    std::optional<unsigned long long> seed;
    std::string dataDir;
    std::string script;
    std::string screenshot;
    std::string logLevel = "info";
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    bool frameReport = false;
    bool developerKeys = false;
    bool battleCrowd = false;               // --battle-crowd
    std::optional<Tesk::Language> language; // --lang, over the system's locale
    bool refreshTables = false;
    std::string tablesHost;
    bool autoplay = false;          // the automatic player plays from the current save
    std::optional<int> battleSpeed; // 1, 2 or 3: the battle speed for this run
};

// Throws std::invalid_argument with a one-line message for an unknown option or bad value.
Options parseOptions(const std::vector<std::string>& args);
std::string usage();

// Empty when the run can go ahead: headless, a display to open the window on, or a video
// driver chosen through SDL_VIDEODRIVER. Otherwise the one line that says what to do, because
// SDL would fall back to an invisible off-screen window that runs for ever. `env` reads an
// environment variable (nullptr when it is not set).
std::string displayProblem(const Options& options, const char* (*env)(const char*));

int runCommandLine(int argc, char** argv);

} // namespace app
