/*
 * Checks the services an application offers beside the engine's frame loop: opening web addresses,
 * haptic pulses, focus and pause changes, and quitting. The Application is reached from an engine
 * with Application::of, and tests put recording or failing implementations behind it to see what
 * gets through. Focus and pause are fed in and come out as events with the next frame, whereas
 * addresses, pulses and quit notices act within the call, so those tests run no frames.
 */
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

using engine::Application;
using engine::HapticPulse;

struct UrlCase {
    const char* url;
    bool opened;
};

void PrintTo(const UrlCase& c, std::ostream* os) {
    *os << '"' << c.url << '"';
}

class UrlOpenTest : public testing::TestWithParam<UrlCase> {};

TEST_P(UrlOpenTest, OnlyHttpAndHttpsAddressesReachTheOpener) {
    engine::Engine e;
    Application& app = Application::of(e);
    // Shared so that the test can still read what was recorded after handing the opener to the
    // application.
    auto opener = std::make_shared<engine::RecordingUrlOpener>();
    app.setUrlOpener(opener);
    engine::log::Capture capture(engine::log::Level::Info);

    const UrlCase c = GetParam();
    EXPECT_EQ(app.openUrl(c.url), c.opened);
    if (c.opened) {
        ASSERT_EQ(opener->opened().size(), 1u);
        EXPECT_EQ(opener->opened()[0], c.url);
        EXPECT_TRUE(capture.contains(c.url));
    } else {
        EXPECT_TRUE(opener->opened().empty());
        EXPECT_EQ(capture.count("open url refused"), 1u);
        // What was refused is logged on one line: nothing from the address breaks it up.
        for (auto& line : capture.lines())
            EXPECT_EQ(line.find('\n'), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, UrlOpenTest,
    testing::Values(UrlCase{"https://example.org/privacy", true}, UrlCase{"http://example.org", true},
                    UrlCase{"HTTPS://Example.org/?q=1", true}, UrlCase{"javascript:alert(1)", false},
                    UrlCase{"file:///etc/passwd", false}, UrlCase{"ftp://example.org", false},
                    UrlCase{"mailto:someone@example.org", false}, UrlCase{"example.org", false},
                    UrlCase{"", false}, UrlCase{"https://", false}, UrlCase{"https:///path", false},
                    UrlCase{"https://exa mple.org", false},
                    UrlCase{"https://example.org/\n; rm -rf ~", false},
                    UrlCase{" https://example.org", false}, UrlCase{"httpsx://example.org", false}));

TEST(AppServices, DefaultOpenerRecordsAndBackEndOpenerIsUsed) {
    engine::Engine e;
    Application& app = Application::of(e);
    EXPECT_EQ(&Application::of(e), &app);
    engine::log::Capture capture(engine::log::Level::Info);
    EXPECT_TRUE(app.openUrl("https://example.org/store"));
    // The cast gives null if the default opener is of another type, and the assertion then ends
    // the test before the pointer is used.
    auto* recording = dynamic_cast<engine::RecordingUrlOpener*>(&app.urlOpener());
    ASSERT_NE(recording, nullptr);
    ASSERT_EQ(recording->opened().size(), 1u);
    EXPECT_TRUE(capture.contains("open url: https://example.org/store"));

    // Counts its calls so that a failed open can be shown to be passed on as false without a
    // second try.
    struct FailingOpener : engine::UrlOpener {
        int calls = 0;
        bool open(const std::string&) override {
            ++calls;
            return false;
        }
    };
    auto failing = std::make_shared<FailingOpener>();
    app.setUrlOpener(failing);
    EXPECT_FALSE(app.openUrl("https://example.org")) << "a failure of the opener is reported";
    EXPECT_EQ(failing->calls, 1);
}

TEST(AppServices, HapticPulsesAreRecordedInOrder) {
    engine::Engine e;
    Application& app = Application::of(e);
    auto haptics = std::make_shared<engine::RecordingHaptics>();
    app.setHaptics(haptics);
    app.haptics().light();
    app.haptics().medium();
    app.haptics().pulse(HapticPulse::Light);
    EXPECT_EQ(haptics->count(), 3u);
    EXPECT_EQ(haptics->count(HapticPulse::Light), 2u);
    EXPECT_EQ(haptics->count(HapticPulse::Medium), 1u);
    EXPECT_EQ(haptics->pulses(),
              (std::vector<HapticPulse>{HapticPulse::Light, HapticPulse::Medium, HapticPulse::Light}));
}

TEST(AppServices, FocusAndPauseArriveAtFrameBeginOnlyWhenChanged) {
    engine::Engine e;
    Application& app = Application::of(e);
    std::vector<std::string> seen;
    app.focusChanged.add([&](bool f) { seen.push_back(f ? "focus" : "blur"); });
    app.pauseChanged.add([&](bool p) { seen.push_back(p ? "pause" : "unpause"); });

    app.feedFocus(false);
    EXPECT_TRUE(seen.empty()) << "delivered with the next frame, not at once";
    EXPECT_TRUE(app.hasFocus());
    e.frame(0.016f);
    EXPECT_EQ(seen, (std::vector<std::string>{"blur"}));
    EXPECT_FALSE(app.hasFocus());

    // Focus is already off, so this adds no event. The pause and its release both arrive although
    // they cancel out: changes are delivered in the order fed, not reduced to the final state.
    app.feedFocus(false); // no change
    app.feedPause(true);
    app.feedPause(false);
    app.feedFocus(true);
    e.frame(0.016f);
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "unpause", "focus"}));
    EXPECT_FALSE(app.isPaused());
}

TEST(AppServices, QuitIsRequestedAndAnnouncedOnce) {
    engine::Engine e;
    Application& app = Application::of(e);
    int quits = 0;
    app.quitting.add([&] { ++quits; });
    EXPECT_FALSE(app.quitRequested());
    // Asking to quit raises the flag and no more; handlers run at notifyQuitting(), and a second
    // notice does nothing.
    app.requestQuit();
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(quits, 0);
    app.notifyQuitting();
    app.notifyQuitting();
    EXPECT_EQ(quits, 1);
}

} // namespace
