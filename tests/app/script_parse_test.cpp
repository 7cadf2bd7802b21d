/*
 * Tests of the script language that drives the game: what the parser accepts and refuses, which
 * files the loader will read, and how the runner steps through parsed commands. The parse tests
 * need no engine, as a script becomes a list of commands with a name, arguments and line number,
 * or a ScriptError is thrown. The run tests pass such a list to a ScriptRunner with an engine and
 * a stub host, then alternate beforeFrame with a fixed 1/60 s engine frame until beforeFrame
 * returns false. A failure while running is not thrown: it is read from error() once finished() is
 * true.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "app/script.h"
#include "engine/core/engine.h"

using app::parseScript;
using app::ScriptError;

TEST(ScriptParse, ReadsCommandsSkippingCommentsAndBlankLines) {
    auto cmds = parseScript("# a comment\n\nwait 0.5\nclick Canvas/Play   # trailing\n"
                            "wait-until SCENE 2 60\nexpect Canvas/Title Text.text Hello world\nquit\n",
                            "t.txt");
    ASSERT_EQ(cmds.size(), 5u);
    EXPECT_EQ(cmds[0].name, "wait");
    EXPECT_EQ(cmds[0].line, 3);
    EXPECT_EQ(cmds[1].args, (std::vector<std::string>{"Canvas/Play"}));
    EXPECT_EQ(cmds[2].args.size(), 3u);
    // The last argument of expect takes the rest of the line, so a text with spaces stays one
    // argument.
    EXPECT_EQ(cmds[3].args, (std::vector<std::string>{"Canvas/Title", "Text.text", "Hello world"}));
    EXPECT_EQ(cmds[4].line, 7);
}

TEST(ScriptParse, RejectsBadLinesWithTheirLineNumber) {
    // The fragment is searched for inside the message, so a case may leave out whatever text
    // follows it.
    struct Case {
        const char* text;
        const char* fragment;
    } cases[] = {
        {"wait 1\nfly away\n", "s.txt:2: unknown command 'fly'"},
        {"wait\n", "s.txt:1: wrong number of arguments"},
        {"wait soon\n", "s.txt:1: 'soon' is not a number"},
        {"wait -1\n", "s.txt:1: a wait cannot be negative"},
        {"# ok\ntap 10\n", "s.txt:2: wrong number of arguments"},
        {"swipe 1 2 3 x\n", "s.txt:1: 'x' is not a number"},
        {"wait-until LEVEL 2\n", "s.txt:1: wait-until takes SCENE N or OBJECT PATH"},
        {"wait-until SCENE 1.5\n", "s.txt:1: a scene is a build index"},
        {"quit now\n", "s.txt:1: wrong number of arguments"},
        {"expect A b\n", "s.txt:1: wrong number of arguments"},
        // Numbers that crashed the run (out of float or int range) or were misread.
        {"wait 1e300\n", "s.txt:1: a wait is at most 86400 s"},
        {"wait 1e39\n", "s.txt:1: a wait is at most 86400 s"},
        {"tap 1e39 5\n", "s.txt:1: a point is at most 100000 pixels"},
        {"swipe 0 0 5 -1e39\n", "s.txt:1: a point is at most 100000 pixels"},
        {"wait-until SCENE 3000000000\n", "s.txt:1: a scene is a build index"},
        {"wait-until SCENE 1e300\n", "s.txt:1: a scene is a build index"},
        {"wait-until SCENE 1 nan\n", "s.txt:1: 'nan' is not a number"},
        {"wait-until SCENE 1 0\n", "s.txt:1: a timeout is more than 0 and at most 86400 s"},
        {"wait-until OBJECT Canvas 1e300\n", "s.txt:1: a timeout is more than 0 and at most 86400 s"},
        {"end\n", "s.txt:1: 'end' without its repeat-until"},
        {"wait 1\nrepeat-until SCENE 1\nrepeat-until SCENE 2\nend\n",
         "s.txt:2: repeat-until without its 'end'"},
        {"repeat-until LEVEL 2\nend\n", "s.txt:1: repeat-until takes SCENE N or OBJECT PATH"},
        {"key notakey\n", "s.txt:1: unknown key 'notakey' (escape, space, tab, return, up, down, left, "
                          "right, f11, f12, shift, 0-9, a-z)"},
        {"key shift+\n", "s.txt:1: unknown key ''"},
        {"key shift+ctrl\n", "s.txt:1: unknown key 'ctrl'"},
        // Raw control bytes of the script never reach the terminal.
        {"fly\x1b[2J\n", "s.txt:1: unknown command 'fly\\x1b[2J' in 'fly\\x1b[2J'"},
    };
    for (auto& c : cases) {
        try {
            parseScript(c.text, "s.txt");
            // A non-fatal failure, so the remaining cases still run when one bad line is accepted.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST(ScriptParse, AnErrorLineStaysShortWhateverTheLine) {
    // 10 << 20 is 10,485,760 characters in one unknown command. The message must cut the quoted
    // text to stay under 300.
    const std::string huge(10 << 20, 'x');
    try {
        parseScript(huge + "\n", "s.txt");
        FAIL() << "accepted";
    } catch (const ScriptError& e) {
        EXPECT_LT(std::string(e.what()).size(), 300u);
    }
}

TEST(ScriptParse, KeysAreTheNamesTheInputKnows) {
    auto cmds =
        parseScript("key escape\nkey SPACE\nkey f11\nkey 7\nkey z\nkey Return\nkey tab\nkey left\n", "k.txt");
    // SPACE and Return show that letter case does not matter. Only parsing is checked here; no key
    // is pressed.
    EXPECT_EQ(cmds.size(), 8u);
}

// A folder read as nothing and the run exited 0; an endless file grew without bound; a FIFO
// (or a link to one) waited for a writer for ever, deaf to SIGTERM. In a child with an alarm, so
// a read that blocks fails the test instead of hanging it.
TEST(ScriptParse, ScriptFilesThatAreNotScriptsAreRefused) {
    // The threadsafe style starts the test program again for the child, which repeats the set-up
    // below. The unique folder from mkdtemp keeps the child's mkfifo from colliding with the
    // parent's.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // mkdtemp overwrites the X characters in place, so the template has to be a writable string;
    // afterwards it holds the real path.
    std::string tmpl = (std::filesystem::temp_directory_path() / "script-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const std::string dir = tmpl;
    ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(dir + "/fifo", dir + "/fifo-link");
    std::filesystem::create_symlink("/dev/zero", dir + "/zero-link");
    const std::string notRegular = ": cannot read the script: it is a ";
    struct Case {
        std::string path;
        std::string message;
    } cases[] = {
        {"/nonexistent/dir/script.txt", "/nonexistent/dir/script.txt: no such script"},
        {"/tmp", "/tmp: cannot read the script: it is a folder, not a file"},
        {"/dev/zero", "/dev/zero" + notRegular + "device, not a regular file"},
        {dir + "/zero-link", dir + "/zero-link" + notRegular + "device, not a regular file"},
        {dir + "/fifo", dir + "/fifo" + notRegular + "pipe (FIFO), not a regular file"},
        {dir + "/fifo-link", dir + "/fifo-link" + notRegular + "pipe (FIFO), not a regular file"},
    };
    // Runs in the child. Wrong results are gathered instead of stopping at the first, so one run
    // reports every bad case. If a read blocks, SIGALRM kills the child after 20 s, which does not
    // count as exit code 0.
    auto refuseAll = [&] {
        ::alarm(20);
        std::string wrong;
        for (const Case& c : cases) {
            try {
                app::loadScript(c.path);
                wrong += "accepted " + c.path + "; ";
            } catch (const ScriptError& e) {
                // Unlike the parse cases, the whole message must match.
                if (e.what() != c.message) wrong += std::string("said '") + e.what() + "'; ";
            }
        }
        std::fputs(wrong.c_str(), stderr);
        return wrong.empty() ? 0 : 1;
    };
    // The pattern demands an empty stderr, so if anything was gathered, the failure shows it.
    EXPECT_EXIT(std::exit(refuseAll()), testing::ExitedWithCode(0), "^$");
    std::filesystem::remove_all(dir);
}

namespace {

// A host with nothing on screen: every lookup and output fails, and only the size has a value.
// Scripts run against it can use only commands that survive those failures.
struct NoScreen : app::ScriptHost {
    bool screenPointOf(engine::GameObject&, engine::Vec2&) override { return false; }
    bool screenshot(const std::string&, std::string&) override { return false; }
    bool dump(const std::string&, std::string&) override { return false; }
    bool field(engine::GameObject&, const std::string&, std::string&) override { return false; }
    engine::Vec2 screenSize() override { return {1080, 1920}; }
};

} // namespace

// The runner read its numbers again as float and int: what parsed could still throw there.
TEST(ScriptRun, NumbersAtTheEdgesOfTheirRangesRun) {
    engine::Engine e;
    NoScreen host;
    // 1e-50 is too small for a float and becomes 0, while 100000 and 1e5 sit exactly on the point
    // limit. The last wait can only time out, as no such scene is loaded.
    app::ScriptRunner runner(e, host,
                             parseScript("wait 1e-50\ntap 100000 -100000\nswipe 0 0 1e5 5\n"
                                         "wait-until SCENE 1000 0.05\n",
                                         "edge.txt"),
                             "edge.txt");
    // 100 frames are about 1.7 s of game time, ample for the 0.05 s timeout. The bound keeps a
    // stuck runner from looping for ever.
    for (int i = 0; i < 100 && runner.beforeFrame(); ++i)
        e.frame(1.f / 60.f);
    ASSERT_TRUE(runner.finished());
    EXPECT_EQ(runner.error(), "edge.txt:4: wait-until SCENE 1000 0.05: timed out after 0 s");
}

// A loop runs its body pass after pass, a frame at least each, until its condition holds; a
// click on nothing inside it is no failure. A loop whose condition never holds times out.
TEST(ScriptRun, ALoopRepeatsUntilItsConditionHoldsOrTimesOut) {
    engine::Engine e;
    NoScreen host;
    // Exists before the run, so the inner loop is skipped. Were its body entered, the quit would
    // end the script early.
    e.createObject("Here");
    app::ScriptRunner runner(e, host,
                             parseScript("repeat-until OBJECT Flag 5\n"
                                         "  click-if Nothing\n"
                                         "  repeat-until OBJECT Here\n" // holds at once: skipped
                                         "    quit\n"
                                         "  end\n"
                                         "end\n"
                                         "repeat-until OBJECT Missing 0.5\nwait 0.1\nend\n",
                                         "loop.txt"),
                             "loop.txt");
    int frames = 0;
    // 20 frames are a third of a second, well within the outer loop's 5 s, so the runner must
    // still be going without an error.
    for (; frames < 20; ++frames) {
        ASSERT_TRUE(runner.beforeFrame()) << runner.error();
        e.frame(1.f / 60.f);
    }
    e.createObject("Flag");
    for (; frames < 200 && runner.beforeFrame(); ++frames)
        e.frame(1.f / 60.f);
    ASSERT_TRUE(runner.finished());
    EXPECT_EQ(runner.error(), "loop.txt:7: repeat-until OBJECT Missing 0.5: timed out after 0 s");
    // The second loop's 0.5 s is about 30 frames, counted from its own start: 20 + 30 gives
    // roughly 50. Counted from the start of the script, it would end near frame 30 and fail here.
    EXPECT_GT(frames, 40);
}
