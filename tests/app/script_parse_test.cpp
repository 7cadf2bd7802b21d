#include <gtest/gtest.h>

#include "app/script.h"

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
    EXPECT_EQ(cmds[3].args, (std::vector<std::string>{"Canvas/Title", "Text.text", "Hello world"}));
    EXPECT_EQ(cmds[4].line, 7);
}

TEST(ScriptParse, RejectsBadLinesWithTheirLineNumber) {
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
    };
    for (auto& c : cases) {
        try {
            parseScript(c.text, "s.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST(ScriptParse, MissingFileIsAClearError) {
    EXPECT_THROW(app::loadScript("/nonexistent/dir/script.txt"), ScriptError);
}
