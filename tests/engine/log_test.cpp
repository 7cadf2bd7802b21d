/*
 * Checks which log lines a scoped capture records, what still reaches stderr, and how outside text
 * and level names are handled. A capture takes part in logging from its construction to its
 * destruction, so a test logs while one is alive and then reads its lines. The printed level is
 * shared state: tests that change it put it back themselves or leave that to the end of a capture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/printable.h"

namespace engine {
namespace {

using log::Level;

TEST(Log, CaptureRecordsLinesAtOrAboveItsMinimumWithTheirLevels) {
    log::Capture capture(Level::Info);
    log::debug("too quiet");
    log::info("starting");
    log::warning("low memory");
    log::error("save failed");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"starting", "low memory", "save failed"}));
    EXPECT_EQ(capture.levels(), (std::vector<Level>{Level::Info, Level::Warning, Level::Error}));
    EXPECT_TRUE(capture.contains("memory"));
    // Counts lines containing the text, not occurrences: "save failed" has two a's but adds one,
    // giving 2 and not 3.
    EXPECT_EQ(capture.count("a"), 2u); // "starting", "save failed"
    capture.clear();
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_TRUE(capture.levels().empty());
}

TEST(Log, CaptureSeesLinesBelowThePrintedLevel) {
    log::Capture capture(Level::Debug);
    // Set while the capture is alive, so its end puts the former level back and Error does not
    // leak into later tests.
    log::setLevel(Level::Error);
    log::debug("detail");
    EXPECT_TRUE(capture.contains("detail"));
}

TEST(Log, OffIsNotALevelALineCanHave) {
    // Not silent, so the empty stderr below is due to the Off level and not to the capture
    // swallowing the line.
    log::Capture capture(Level::Debug, /*silent=*/false);
    ::testing::internal::CaptureStderr();
    log::write(Level::Off, "nothing");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(capture.lines().empty());
}

TEST(Log, PrintingFollowsTheLevelAndSilentCaptures) {
    struct Case {
        const char* what;
        Level printed;
        bool capture, silent;
        Level message;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"at the level", Level::Warning, false, false, Level::Warning, "[warning] careful\n"},
        {"below the level", Level::Warning, false, false, Level::Info, ""},
        {"all off", Level::Off, false, false, Level::Error, ""},
        {"loud capture still prints", Level::Info, true, false, Level::Info, "[info] careful\n"},
        {"silent capture swallows", Level::Info, true, true, Level::Error, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<log::Capture> capture;
        if (c.capture) capture = std::make_unique<log::Capture>(Level::Debug, c.silent);
        const Level before = log::level();
        log::setLevel(c.printed);
        ::testing::internal::CaptureStderr();
        log::write(c.message, "careful");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.expected);
        // Rows without a capture have nothing else to restore the level; the Off of the third row
        // would otherwise carry over.
        log::setLevel(before);
    }
}

TEST(Log, CaptureRestoresTheLevelItFound) {
    const Level before = log::level();
    {
        log::Capture capture;
        log::setLevel(Level::Debug);
    }
    EXPECT_EQ(log::level(), before);
}

TEST(Log, NestedCapturesEachRecordWhatTheyAccept) {
    log::Capture outer(Level::Debug);
    log::info("one");
    {
        log::Capture inner(Level::Warning);
        // Below the inner minimum, so inner drops it, yet outer still records it: nesting does not
        // hide lines from the outer capture.
        log::info("two");
        log::error("three");
        EXPECT_EQ(inner.lines(), (std::vector<std::string>{"three"}));
    }
    log::info("four");
    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"one", "two", "three", "four"}));
}

TEST(Log, CapturesEndedOutOfOrderLeaveNoDanglingLink) {
    auto first = std::make_unique<log::Capture>();
    auto second = std::make_unique<log::Capture>();
    // The newer capture is still alive here; if it stayed linked to this one, the next log call
    // could reach a destroyed object.
    first.reset(); // not the innermost
    log::info("after");
    EXPECT_EQ(second->lines(), (std::vector<std::string>{"after"}));
    second.reset();
    log::Capture last;
    log::info("still fine");
    EXPECT_EQ(last.lines(), (std::vector<std::string>{"still fine"}));
}

TEST(Log, LinesFromAnotherThreadAreRecordedWhole) {
    log::Capture capture;
    std::thread worker([] {
        for (int i = 0; i < 200; ++i)
            log::info("worker line");
    });
    for (int i = 0; i < 200; ++i)
        log::info("main line");
    // Joined before counting, so the worker's 200 lines are in and nothing writes to the capture
    // while it is read.
    worker.join();
    EXPECT_EQ(capture.count("worker line"), 200u);
    EXPECT_EQ(capture.count("main line"), 200u);
}

TEST(Log, OutsideTextIsQuotedEscapedAndCut) {
    struct Case {
        std::string text;
        size_t max;
        std::string quoted;
    };
    // The limit applies before escaping: five quotes cut at 2 give two escaped quotes, and the
    // length reported is the uncut 5. Text within the limit gets no length note.
    const Case cases[] = {
        {"", 200, "\"\""},
        {"no_ads", 200, "\"no_ads\""},
        {"say \"hi\" \\ bye", 200, R"("say \"hi\" \\ bye")"},
        {"a\nb\x1b[31m", 200, R"("a\x0ab\x1b[31m")"},
        {"abcdef", 4, "\"abcd...\" (6 characters)"},
        {"\"\"\"\"\"", 2, R"("\"\"..." (5 characters))"},
        {std::string(100000, 'x'), 200, "\"" + std::string(200, 'x') + "...\" (100000 characters)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        EXPECT_EQ(quoted(c.text, c.max), c.quoted);
    }
}

TEST(Log, ParsesLevelNames) {
    const std::vector<std::pair<std::string, Level>> good = {
        {"debug", Level::Debug},  {"info", Level::Info},   {"warning", Level::Warning},
        {"warn", Level::Warning}, {"error", Level::Error}, {"off", Level::Off}};
    for (auto& [text, expected] : good) {
        Level got = Level::Info;
        EXPECT_TRUE(log::parseLevel(text, got)) << text;
        EXPECT_EQ(got, expected) << text;
    }
    for (std::string bad : {"", "verbose", "errors"}) {
        // Preset to Error so that a failed parse which still wrote some default, such as Info,
        // would show.
        Level got = Level::Error;
        EXPECT_FALSE(log::parseLevel(bad, got)) << bad;
        EXPECT_EQ(got, Level::Error) << "left alone";
    }
}

} // namespace
} // namespace engine
