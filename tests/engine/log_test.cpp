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
    EXPECT_EQ(capture.count("a"), 2u); // "starting", "save failed"
    capture.clear();
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_TRUE(capture.levels().empty());
}

TEST(Log, CaptureSeesLinesBelowThePrintedLevel) {
    log::Capture capture(Level::Debug);
    log::setLevel(Level::Error);
    log::debug("detail");
    EXPECT_TRUE(capture.contains("detail"));
}

TEST(Log, OffIsNotALevelALineCanHave) {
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
    worker.join();
    EXPECT_EQ(capture.count("worker line"), 200u);
    EXPECT_EQ(capture.count("main line"), 200u);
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
        Level got = Level::Error;
        EXPECT_FALSE(log::parseLevel(bad, got)) << bad;
        EXPECT_EQ(got, Level::Error) << "left alone";
    }
}

} // namespace
} // namespace engine

// Outside text in a message: control bytes would drive the terminal, a quote inside would
// blur where the text ends.
TEST(Printable, OutsideTextIsShownEscapedAndCut) {
    struct Case {
        std::string text;
        std::string printable, quoted;
    } cases[] = {
        {"plain", "plain", "'plain'"},
        {"Играть, Oyna", "Играть, Oyna", "'Играть, Oyna'"},
        {"a\x1b[31mb\n\x7f", "a\\x1b[31mb\\x0a\\x7f", "'a\\x1b[31mb\\x0a\\x7f'"},
        // C1 controls (as UTF-8 and as raw bytes) and bytes that are no UTF-8.
        {"\xc2\x9b"
         "2J\x9b\xff\xe2\x82",
         "\\xc2\\x9b2J\\x9b\\xff\\xe2\\x82", "'\\xc2\\x9b2J\\x9b\\xff\\xe2\\x82'"},
        {"it's a\\b", "it's a\\b", "'it\\x27s a\\x5cb'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::printable(c.text), c.printable);
        EXPECT_EQ(engine::quoted(c.text), c.quoted);
    }
    EXPECT_EQ(engine::quoted(std::string(1000, 'x'), 300), "'" + std::string(300, 'x') + "...'");
    EXPECT_EQ(engine::printable(std::string(1000, '\n'), 8), "\\x0a\\x0a...");
}
