/*
 * Parses a line-based text script into checked commands and plays them against the running engine
 * over many frames. loadScript reads the file and passes its text to parseScript, which throws
 * ScriptError at the first bad line, so argument counts, numbers and loop jumps are settled before
 * anything runs. beforeFrame then walks next_ through the commands, with runCommand performing one
 * at a time, and returns false once the script is over. Input that spans frames waits in
 * pendingInput_, one step per call, and busy_ marks a command that has begun but not finished.
 */
#include "app/script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/file_read.h"
#include "engine/core/printable.h"
#include "engine/input/input.h"

namespace app {

using engine::printable;
// "text"s + printable(...): a literal before a temporary string trips a false -Wrestrict in g++ 12.
using namespace std::string_literals;

namespace {

// Seconds allowed to wait-until and repeat-until when the script gives no third argument.
constexpr double kDefaultTimeout = 30.0;

// The whole string must be a number: "1.5s" fails because parsing stops before the end, and
// isfinite refuses "inf" and "nan", which from_chars accepts. `out` may have changed even when
// this returns false.
bool parseFloat(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

struct Shape {
    const char* name;
    size_t minArgs, maxArgs;
    // Equal ends mean no numeric arguments. An optional one, such as a timeout at {2, 3}, is
    // checked only when it was given.
    size_t numericFrom, numericTo; // args in [from, to) must be numbers
};

// A new command needs an entry here and a branch in runCommand or beforeFrame; with the entry
// alone it parses, then fails when reached. "expect" allows many arguments because its value is
// first split into words.
constexpr Shape kShapes[] = {
    {"wait", 1, 1, 0, 1},  {"wait-until", 2, 3, 2, 3}, {"click", 1, 1, 0, 0}, {"click-if", 1, 1, 0, 0},
    {"tap", 2, 2, 0, 2},   {"swipe", 4, 4, 0, 4},      {"key", 1, 1, 0, 0},   {"screenshot", 1, 1, 0, 0},
    {"dump", 1, 1, 0, 0},  {"expect", 3, 1000, 0, 0},  {"quit", 0, 0, 0, 0},  {"repeat-until", 2, 3, 2, 3},
    {"end", 0, 0, 0, 0},   {"hover", 1, 1, 0, 0},      {"press", 1, 1, 0, 0}, {"release", 0, 0, 0, 0},
    {"leave", 0, 0, 0, 0},
};

// The keys of "shift+tab": each name between the plus signs ("+" alone is no key).
std::vector<std::string> keyChord(const std::string& text) {
    std::vector<std::string> keys;
    size_t from = 0;
    for (size_t plus; (plus = text.find('+', from)) != std::string::npos; from = plus + 1)
        keys.push_back(text.substr(from, plus - from));
    // The text after the last plus is pushed even when empty, so the result always has at least
    // one entry; "+" gives two empty names.
    keys.push_back(text.substr(from));
    return keys;
}

std::string trim(const std::string& s) {
    // The carriage return counts as blank because getline removes only the newline, so scripts
    // with Windows line endings parse alike.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// A scene's build index in plain digits: "1e300" or "3000000000" is not one.
bool parseSceneIndex(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && out >= 0 && out <= kMaxSceneIndex;
}

} // namespace

// The jumps stored in the commands are indexes into the returned vector, so adding or removing
// entries afterwards would break the loops.
std::vector<ScriptCommand> parseScript(const std::string& text, const std::string& source) {
    std::vector<ScriptCommand> out;
    std::vector<size_t> loops; // the repeat-until commands still open
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = raw;
        // A hash cuts the line wherever it stands, so neither an object path nor an expected value
        // can contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line = line.substr(0, hash);
        line = trim(line);
        if (line.empty()) continue;
        std::istringstream words(line);
        ScriptCommand c;
        c.line = lineNo;
        c.text = line;
        words >> c.name;
        for (std::string w; words >> w;)
            c.args.push_back(w);
        // Always throws, so the code after a check can rely on it: `shape`, for one, is not null
        // below its test.
        auto fail = [&](const std::string& why) {
            throw ScriptError(source + ":" + std::to_string(lineNo) + ": " + why + " in '"s +
                              printable(line) + "'");
        };
        const Shape* shape = nullptr;
        for (auto& s : kShapes)
            if (c.name == s.name) shape = &s;
        if (!shape) fail("unknown command '"s + printable(c.name) + "'");
        if (c.args.size() < shape->minArgs || c.args.size() > shape->maxArgs)
            fail("wrong number of arguments");
        // Kept parallel to args: numbers[i] belongs to args[i], and stays 0 where the argument is
        // text.
        c.numbers.assign(c.args.size(), 0.0);
        for (size_t i = shape->numericFrom; i < shape->numericTo && i < c.args.size(); ++i) {
            double& v = c.numbers[i];
            if (!parseFloat(c.args[i], v)) fail("'"s + printable(c.args[i]) + "' is not a number");
            if (c.name == "wait" && v < 0) fail("a wait cannot be negative");
            if (c.name == "wait" && v > kMaxScriptWait)
                fail("a wait is at most " + std::to_string(int(kMaxScriptWait)) + " s");
            if ((c.name == "tap" || c.name == "swipe") && std::fabs(v) > kMaxScriptCoordinate)
                fail("a point is at most " + std::to_string(int(kMaxScriptCoordinate)) +
                     " pixels from the corner");
        }
        if (c.name == "wait-until" || c.name == "repeat-until") {
            if (c.args[0] == "SCENE") {
                int index = 0;
                if (!parseSceneIndex(c.args[1], index)) fail("a scene is a build index");
                // The shape table leaves this argument as text, since it may be an object path;
                // conditionMet reads the scene index from here.
                c.numbers[1] = index;
            } else if (c.args[0] != "OBJECT") {
                fail(c.name + " takes SCENE N or OBJECT PATH");
            }
            if (c.args.size() > 2) {
                const double timeout = c.numbers[2];
                if (!(timeout > 0 && timeout <= kMaxScriptWait))
                    fail("a timeout is more than 0 and at most " + std::to_string(int(kMaxScriptWait)) +
                         " s");
            }
        }
        // Checked while parsing, so a misspelt key stops the script before its first command
        // rather than halfway through.
        if (c.name == "key")
            for (const std::string& k : keyChord(c.args[0]))
                if (!engine::Input::isKeyName(k))
                    fail("unknown key '"s + printable(k) +
                         "' (escape, space, tab, return, up, down, left, right, f11, f12, shift, 0-9, a-z)");
        // The index this command will have once it is pushed below.
        if (c.name == "repeat-until") loops.push_back(out.size());
        if (c.name == "end") {
            if (loops.empty()) fail("'end' without its repeat-until");
            // Links the pair both ways. With repeat-until at 0, a click at 1 and end at 2, the end
            // jumps to 0 and the repeat-until holds 2, so a finished loop goes on at 3.
            c.jump = loops.back();
            out[loops.back()].jump = out.size();
            loops.pop_back();
        }
        if (c.name == "expect") {
            // The value is the rest of the line, spaces included.
            std::istringstream again(line);
            // Skips the command, the path and the field by reading the line again; joining the
            // split words would lose repeated spaces inside the value. Afterwards args holds
            // exactly three entries.
            std::string skip;
            again >> skip >> skip >> skip;
            std::string rest;
            std::getline(again, rest);
            c.args.resize(2);
            c.args.push_back(trim(rest));
        }
        out.push_back(std::move(c));
    }
    if (!loops.empty()) {
        const ScriptCommand& open = out[loops.back()];
        throw ScriptError(source + ":" + std::to_string(open.line) +
                          ": repeat-until without its 'end' in '"s + printable(open.text) + "'");
    }
    return out;
}

std::vector<ScriptCommand> loadScript(const std::string& path) {
    const std::string shown = printable(path);
    // Only a regular file, and only so much of it: a folder read as nothing (the run did
    // nothing and succeeded), /dev/zero without end, a FIFO waited for a writer for ever.
    engine::FileRead read = engine::readRegularFile(path, kMaxScriptBytes);
    if (read.status == engine::FileRead::Status::Missing) throw ScriptError(shown + ": no such script");
    if (read.status != engine::FileRead::Status::Read)
        throw ScriptError(shown + ": cannot read the script: " + read.error);
    return parseScript(read.text, path);
}

ScriptRunner::ScriptRunner(engine::Engine& engine, ScriptHost& host, std::vector<ScriptCommand> commands,
                           std::string source)
    : engine_(engine), host_(host), commands_(std::move(commands)), source_(std::move(source)) {}

// Adds the input module when the engine has none, so script input does not depend on how the
// engine was set up.
engine::Input& ScriptRunner::input() {
    auto* in = engine_.module<engine::Input>();
    if (!in) in = engine_.addModule(std::make_shared<engine::Input>());
    return *in;
}

// Script points count y downwards from the top, the engine's upwards from the bottom: on a screen
// 720 high, y 100 becomes 620.
engine::Vec2 ScriptRunner::fromTopLeft(float x, float y) {
    return {x, host_.screenSize().y - y};
}

// Ends the run but does not leave the caller, which must return by itself.
void ScriptRunner::fail(const ScriptCommand& c, const std::string& reason) {
    error_ = printable(source_) + ":" + std::to_string(c.line) + ": "s + printable(c.text) + ": " + reason;
    finished_ = true;
}

bool ScriptRunner::beforeFrame() {
    if (finished_) return false;
    if (!pendingInput_.empty()) {
        auto step = std::move(pendingInput_.front());
        pendingInput_.erase(pendingInput_.begin());
        step();
        // next_ stayed on the command that queued the input and moves on only now, so the
        // following command starts on the next call.
        if (pendingInput_.empty()) {
            busy_ = false;
            ++next_;
        }
        return true;
    }
    // Commands that complete at once share a call: several expects in a row all look at the same
    // frame.
    while (next_ < commands_.size()) {
        const ScriptCommand& c = commands_[next_];
        if (c.name == "end") {
            // A pass of the loop ends with its frame, so even a body that never waits lets
            // the game move on.
            next_ = c.jump;
            return true;
        }
        if (c.name == "repeat-until") {
            const double now = engine_.time().realTime;
            // try_emplace keeps the time of the first pass, so the timeout covers the whole loop
            // and not each pass.
            auto [start, first] = loopStarts_.try_emplace(next_, now);
            if (conditionMet(c)) {
                // Forgotten here so that an inner loop entered again by an outer one gets its full
                // timeout.
                loopStarts_.erase(start);
                next_ = c.jump + 1;
                continue;
            }
            const double timeout = c.args.size() > 2 ? c.numbers[2] : kDefaultTimeout;
            // Tested only at the top of a pass: with a timeout of 5 and a body that waits 3 s, the
            // checks fall at about 0, 3 and 6 s, and the last one fails.
            if (now - start->second > timeout) {
                fail(c, "timed out after " + std::to_string(int(timeout)) + " s");
                return false;
            }
            ++next_;
            continue;
        }
        bool done = runCommand(c);
        // Comes before `done` is looked at, because a failed command and quit also return true.
        if (finished_) return false;
        if (!done) return true;
        if (!pendingInput_.empty()) return true; // the rest of its input goes out frame by frame
        ++next_;
    }
    finished_ = true;
    return false;
}

// A scene counts only when no load is pending, so a wait is not met by a scene about to be
// replaced.
bool ScriptRunner::conditionMet(const ScriptCommand& c) {
    return c.args[0] == "SCENE" ? engine_.activeScene() == int(c.numbers[1]) && !engine_.sceneLoadPending()
                                : engine_.find(c.args[1]) != nullptr;
}

// True when the command is complete; false when it needs more frames.
bool ScriptRunner::runCommand(const ScriptCommand& c) {
    const double now = engine_.time().realTime;
    auto num = [&](size_t i) { return float(c.numbers[i]); };
    if (c.name == "wait") {
        if (!busy_) {
            busy_ = true;
            waitUntil_ = now + c.numbers[0];
        }
        // The small tolerance keeps rounding in the summed frame times from costing an extra
        // frame.
        if (now + 1e-9 >= waitUntil_) {
            busy_ = false;
            return true;
        }
        return false;
    }
    if (c.name == "wait-until") {
        if (!busy_) {
            busy_ = true;
            waitStart_ = now;
        }
        // Tested before the timeout, so a condition met in the very frame the time runs out still
        // succeeds.
        if (conditionMet(c)) {
            busy_ = false;
            return true;
        }
        const double timeout = c.args.size() > 2 ? c.numbers[2] : kDefaultTimeout;
        if (now - waitStart_ > timeout) fail(c, "timed out after " + std::to_string(int(timeout)) + " s");
        return false;
    }
    if (c.name == "click-if") {
        // Nothing to press is no failure: the script goes on.
        engine::GameObject* o = engine_.find(c.args[0]);
        engine::Vec2 at;
        if (!o || !host_.screenPointOf(*o, at)) return true;
    }
    if (c.name == "click" || c.name == "click-if" || c.name == "tap" || c.name == "swipe") {
        engine::Vec2 from, to;
        if (c.name == "click" || c.name == "click-if") {
            engine::GameObject* o = engine_.find(c.args[0]);
            if (!o) return fail(c, "no active object '"s + printable(c.args[0]) + "'"), true;
            if (!host_.screenPointOf(*o, from))
                return fail(c, "'"s + printable(c.args[0]) + "' is not on screen"), true;
            to = from;
        } else if (c.name == "tap") {
            from = to = fromTopLeft(num(0), num(1));
        } else {
            from = fromTopLeft(num(0), num(1));
            to = fromTopLeft(num(2), num(3));
        }
        busy_ = true;
        auto& in = input();
        // The pointer is moved first so that the press lands with it already in place.
        in.feedPointerMove(from);
        in.feedPointerDown(from);
        // A swipe spreads eight moves over eight frames: from x 100 to 500 they go to 150, 200 and
        // so on up to 500. Click and tap have none.
        const int moves = c.name == "swipe" ? 8 : 0;
        for (int i = 1; i <= moves; ++i) {
            engine::Vec2 p = from + (to - from) * (float(i) / float(moves));
            pendingInput_.push_back([this, p] { input().feedPointerMove(p); });
        }
        pendingInput_.push_back([this, to] { input().feedPointerUp(to); });
        // One more frame so the release is seen before the next command runs.
        pendingInput_.push_back([] {});
        return true;
    }
    if (c.name == "hover" || c.name == "press") {
        engine::GameObject* o = engine_.find(c.args[0]);
        engine::Vec2 at;
        if (!o) return fail(c, "no active object '"s + printable(c.args[0]) + "'"), true;
        if (!host_.screenPointOf(*o, at))
            return fail(c, "'"s + printable(c.args[0]) + "' is not on screen"), true;
        busy_ = true;
        input().feedPointerMove(at);
        if (c.name == "press") input().feedPointerDown(at);
        // Kept for a later release. A hover updates it too, so press, hover, release drags from
        // one object to another.
        pointerAt_ = at;
        pendingInput_.push_back([] {});
        return true;
    }
    if (c.name == "release" || c.name == "leave") {
        busy_ = true;
        if (c.name == "release")
            input().feedPointerUp(pointerAt_);
        else
            input().feedPointerLeave();
        pendingInput_.push_back([] {});
        return true;
    }
    if (c.name == "key") {
        // Pressed together in one frame, released together in the next.
        const std::vector<std::string> keys = keyChord(c.args[0]);
        // Pressed in the written order and released in reverse: for "shift+tab", shift goes down
        // first and comes up last.
        for (const std::string& k : keys)
            input().feedKeyDown(k);
        busy_ = true;
        pendingInput_.push_back([this, keys] {
            for (auto k = keys.rbegin(); k != keys.rend(); ++k)
                input().feedKeyUp(*k);
        });
        return true;
    }
    if (c.name == "screenshot" || c.name == "dump") {
        std::string why;
        bool ok = c.name == "screenshot" ? host_.screenshot(c.args[0], why) : host_.dump(c.args[0], why);
        if (!ok) fail(c, why);
        return true;
    }
    // Compares once, without waiting; a value that takes time to appear needs a wait before it.
    if (c.name == "expect") {
        engine::GameObject* o = engine_.find(c.args[0]);
        if (!o) return fail(c, "no active object '"s + printable(c.args[0]) + "'"), true;
        std::string actual;
        if (!host_.field(*o, c.args[1], actual))
            return fail(c, "no field '"s + printable(c.args[1]) + "'"), true;
        const std::string& want = c.args[2];
        double a, b;
        // Two numbers match within a thousandth of the expected one, and never less than 0.001:
        // 2000 accepts 1998 to 2002, 0.5 accepts 0.499 to 0.501. Anything else must match exactly
        // as text.
        bool equal = parseFloat(actual, a) && parseFloat(want, b)
                         ? std::fabs(a - b) <= 1e-3 * std::max(1.0, std::fabs(b))
                         : actual == want;
        if (!equal) fail(c, "expected '"s + printable(want) + "', found '"s + printable(actual) + "'");
        return true;
    }
    if (c.name == "quit") {
        // Set apart from finished_, which is also set by a failure or by reaching the last
        // command.
        quit_ = true;
        finished_ = true;
        return true;
    }
    fail(c, "unknown command");
    return true;
}

} // namespace app
