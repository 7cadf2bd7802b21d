// Scripted automation: a plain-text script, one command a line, '#' starts a comment,
// drives the running game (in a window or headless) for tests and for checking a build by
// hand.
//
//   wait S                    let the game run S seconds of real time
//   wait-until SCENE N        wait until scene N is the active scene
//   wait-until OBJECT PATH    wait until an active object with this name or path exists
//   click PATH                press and release the pointer over a widget found by name/path
//   click-if PATH             click it when it is there and on screen; otherwise go on
//   tap X Y                   press and release at a point (pixels of the game area, origin
//                             at the top left, as in a screenshot)
//   swipe X1 Y1 X2 Y2         press at the first point, drag to the second, release
//   hover PATH                move the pointer over a widget without pressing (a mouse)
//   press PATH                press the pointer over a widget and keep it held
//   release                   release the held pointer where it was pressed
//   leave                     the pointer leaves the window
//   key NAME                  press and release a key (escape, space, tab, return, up, down,
//                             left, right, f11, f12, shift, 0-9, a-z); keys joined by "+"
//                             (shift+tab) are pressed together
//   screenshot FILE           save a PNG of the current frame
//   dump FILE                 write the game's state as JSON
//   expect PATH FIELD VALUE   check a field of an object (see StateDump::field)
//   quit                      end the run
//   repeat-until SCENE N      run the lines up to the matching `end` again and again (one pass
//   repeat-until OBJECT PATH  a frame at least) until the condition holds, checked before each
//   end                       pass; gives up after its timeout as waits do
//
// Waits for a condition give up after `timeout` seconds of real time (30 by default; a
// trailing number overrides it: `wait-until SCENE 2 60`).
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine {
class Input;
}

namespace app {

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
    std::vector<double> numbers; // args read as numbers where the command takes one (else 0)
    std::string text;            // the line as written
    size_t jump = 0;             // repeat-until: the index of its end; end: of its repeat-until
};

// Limits of what a script may ask, so that no value can hang or crash the run.
constexpr double kMaxScriptWait = 86400;     // seconds, for waits and timeouts
constexpr double kMaxScriptCoordinate = 1e5; // pixels, either way
constexpr int kMaxSceneIndex = 1000;
constexpr size_t kMaxScriptBytes = 1 << 20;

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws ScriptError "<source>:<line>: <reason>" for the first bad line.
std::vector<ScriptCommand> parseScript(const std::string& text, const std::string& source);
// Also ScriptError for a folder, a file that cannot be read or one over kMaxScriptBytes.
std::vector<ScriptCommand> loadScript(const std::string& path);

// What a script needs from the running program.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // Screen point (game-area pixels, origin bottom-left) of the centre of an object: its
    // interface rectangle, or its world position through the camera. False if not visible.
    virtual bool screenPointOf(engine::GameObject& object, engine::Vec2& out) = 0;
    // False (with the reason) when nothing could be written.
    virtual bool screenshot(const std::string& path, std::string& error) = 0;
    virtual bool dump(const std::string& path, std::string& error) = 0;
    // The value of a field as text, or false when there is no such field.
    virtual bool field(engine::GameObject& object, const std::string& field, std::string& out) = 0;
    virtual engine::Vec2 screenSize() = 0;
};

class ScriptRunner {
public:
    ScriptRunner(engine::Engine& engine, ScriptHost& host, std::vector<ScriptCommand> commands,
                 std::string source);

    // Runs what is due before the next frame. Returns false once the script has ended
    // (all commands done, `quit`, or a failure).
    bool beforeFrame();
    bool finished() const { return finished_; }
    bool failed() const { return !error_.empty(); }
    // "<source>:<line>: <command>: <reason>"
    const std::string& error() const { return error_; }
    bool quitRequested() const { return quit_; }

private:
    bool runCommand(const ScriptCommand& c);
    bool conditionMet(const ScriptCommand& c); // of a wait-until or repeat-until
    void fail(const ScriptCommand& c, const std::string& reason);
    engine::Input& input();
    engine::Vec2 fromTopLeft(float x, float y);

    engine::Engine& engine_;
    ScriptHost& host_;
    std::vector<ScriptCommand> commands_;
    std::string source_;
    size_t next_ = 0;
    bool finished_ = false;
    bool quit_ = false;
    std::string error_;
    // The command in progress, when it spans frames.
    bool busy_ = false;
    double waitStart_ = 0;
    double waitUntil_ = 0;
    std::vector<std::function<void()>> pendingInput_; // one per frame
    engine::Vec2 pointerAt_{};                        // where `hover` or `press` put the pointer
    std::map<size_t, double> loopStarts_;             // by repeat-until index: when it began
};

} // namespace app
