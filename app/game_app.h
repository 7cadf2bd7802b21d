// One run of the game: sets up the engine with its modules, the saves folder, the art and
// sound kits, the scenes and the containers, then runs frames in a window or headless
// (optionally driven by a script) until the player quits or a stop condition is met.
#pragma once

#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/script.h"

namespace engine {
class Engine;
}
namespace platform {
class SdlFrontEnd;
}

namespace app {

class GameApp : public ScriptHost {
public:
    explicit GameApp(Options options);
    ~GameApp() override;

    // Exit code: 0 on a normal end; 1 when start-up or a script failed, the saved progress
    // cannot be read, or the last save failed; 2 when another copy holds the data folder.
    int run();
    // Its frames go on after run() returned (in the browser, where the page calls them).
    bool running() const { return session_ != nullptr; }

    // ScriptHost
    bool screenPointOf(engine::GameObject& object, engine::Vec2& out) override;
    bool screenshot(const std::string& path, std::string& error) override;
    bool dump(const std::string& path, std::string& error) override;
    bool field(engine::GameObject& object, const std::string& field, std::string& out) override;
    engine::Vec2 screenSize() override;

private:
    struct Session;
    // The run's set-up: 0, or the exit code it failed with.
    int start();
    // One frame; false when the run is to end.
    bool frame();
    // The end of the run: final save, shut-down; the exit code.
    int finish();
    bool drawing() const;
    std::unique_ptr<Session> session_;
    int exitCode_ = 0;
    Options options_;
    engine::Engine* engine_ = nullptr;
    platform::SdlFrontEnd* frontEnd_ = nullptr;
    std::string lastScreenshotError_;
};

} // namespace app
