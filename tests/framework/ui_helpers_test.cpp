// Interface helpers: the button handler's click order (sound, haptic only with vibration
// on, action a tenth of a second of real time later), the toggle handler's start, and the
// number, time and list helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/prefs/memory_file_store.h"
#include "engine/prefs/preferences.h"
#include "engine/render/camera.h"
#include "engine/screen/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"
#include "framework/saves/saves_setup.h"
#include "framework/ui/button_handler.h"
#include "framework/ui/camera_extensions.h"
#include "framework/ui/float_extensions.h"
#include "framework/ui/list_extensions.h"
#include "framework/ui/toggle_handler.h"

namespace {

// One journal shared by the sound, haptic and action recorders, so a single comparison checks
// their order as well as their presence. It outlives each test, and SetUp empties it.
std::vector<std::string> events;

// Sits on the button's own object and is not handed to the handler in any other way.
struct RecordingClick : engine::Component, Tesk::IClickSound {
    void PlayClick() override { events.push_back("sound"); }
};

struct LoggingHandler : Tesk::ButtonHandler {
    void OnClick() override { events.push_back("action"); }
};

// Any pulse other than a light one is written as "medium", so a wrong kind shows up in the journal
// as well.
struct HapticLog : engine::Haptics {
    void pulse(engine::HapticPulse kind) override {
        events.push_back(kind == engine::HapticPulse::Light ? "light" : "medium");
    }
};

class ButtonHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefs = std::make_unique<engine::Preferences>(std::make_shared<engine::MemoryFileStore>(), "/data");
        // The vibration setting lives in the saves, so they are set up before any click can need
        // it.
        Tesk::InitializeSavesForTests(world, *prefs);
        events.clear();
        world.setMaximumDeltaTime(1.f);
        engine::Application::of(world).setHaptics(std::make_shared<HapticLog>());
        engine::GameObject* o = world.createObject("Button");
        button = o->addComponent<engine::Button>();
        o->addComponent<RecordingClick>();
        o->addComponent<LoggingHandler>();
        world.frame(0.02f); // started: the handler listens to the button
    }
    void TearDown() override {
        // The saves were given the preferences by reference, so they are reset before the
        // preferences are freed.
        Tesk::Saves::ResetForTests();
        prefs.reset();
    }
    std::unique_ptr<engine::Preferences> prefs;
    engine::Engine world;
    engine::Button* button = nullptr;
};

struct ClickCase {
    bool vibration;
    // What the journal must hold from the click until the wait is over; the test appends "action"
    // to get the final list.
    std::vector<std::string> beforeWait;
};

TEST_F(ButtonHandlerTest, SoundThenHapticOnlyWithVibrationThenActionAfterATenthOfRealTime) {
    const ClickCase cases[] = {
        {true, {"sound", "light"}},
        {false, {"sound"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vibration);
        events.clear();
        // Both cases click the same button, so the setting must take effect on the next click
        // without creating the handler again.
        Tesk::Saves::Bool.at(Tesk::Key_Save::vibration)->Value(c.vibration);
        world.setTimeScale(0); // a paused game: the wait is real time
        ASSERT_TRUE(button->click());
        EXPECT_EQ(events, c.beforeWait);
        world.frame(0.06f);
        EXPECT_EQ(events, c.beforeWait) << "0.06 s: still waiting";
        // Brings the total to 0.12 s, past the tenth of a second.
        world.frame(0.06f);
        std::vector<std::string> all = c.beforeWait;
        all.push_back("action");
        EXPECT_EQ(events, all);
    }
}

// The clicks come at 0 and 0.05 s, so their actions are due at 0.10 and 0.15 s. At 0.11 s only the
// first has run, at 0.17 s both have. A second click neither restarts nor swallows the first wait.
TEST_F(ButtonHandlerTest, ClicksDuringTheWaitEachRunTheirOwnAction) {
    button->click();
    world.frame(0.05f);
    button->click();
    world.frame(0.06f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "action"), 1);
    world.frame(0.06f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "action"), 2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "sound"), 2);
}

TEST_F(ButtonHandlerTest, AButtonDestroyedDuringTheWaitDoesNotAct) {
    button->click();
    button->gameObject().destroy();
    // Runs 0.25 s, well past the wait, so an action that survived its object would show.
    for (int i = 0; i < 5; ++i)
        world.frame(0.05f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "action"), 0);
}

// Asks for an initial value through startValue and records each report, so a test can tell no
// report from a report of false.
struct StartToggle : Tesk::ToggleHandler {
    bool start = true;
    std::vector<bool> switches;
    bool startValue() const override { return start; }
    void OnSwitch(bool v) override { switches.push_back(v); }
};

TEST(ToggleHandlerTest, AStartValueDifferentFromTheToggleReportsOnce) {
    // The toggle is set up off, then on, while the wanted start is on. Only the first pass has a
    // change to report.
    for (bool configured : {false, true}) {
        engine::Engine e;
        engine::GameObject* o = e.createObject("Toggle");
        auto* t = o->addComponent<engine::Toggle>(configured);
        auto* h = o->addComponent<StartToggle>();
        e.frame(0.02f);
        // The test never assigns the toggle: the handler finds it on its own object.
        EXPECT_EQ(h->toggle, t);
        EXPECT_TRUE(t->isOn());
        EXPECT_EQ(h->switches, configured ? std::vector<bool>{} : std::vector<bool>{true});
        t->setIsOn(false);
        EXPECT_EQ(h->switches.back(), false);
    }
}

struct TextCase {
    float value;
    const char* text;
};

TEST(FloatExtensionsTest, ToShortNumber) {
    const TextCase cases[] = {
        {0, "0"},
        {999.9f, "999"},
        {-12.7f, "-12"},
        {1000, "1 000"},
        {1234.5f, "1 234"},
        {2005, "2 005"},
        {9999, "9 999"},
        {10000, "10K"},
        {12345, "12.35K"},
        {2500000, "2.5M"},
        {1e9f, "1B"},
        {3.25e12f, "3.25T"},
        {1e15f, "1000T"},
        // Past the range of a 64-bit integer: the whole part is still written out.
        {-1e30f, "-1000000015047466219876688855040"},
        {-0.5f, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tesk::Float_Extensions::ToShortNumber(c.value), c.text) << c.value;
}

// The fraction is dropped, so 59.9 stays at 59 seconds. 3725 is 1 * 3600 + 2 * 60 + 5, giving
// "01:02:05". Hours do not wrap into days but grow past two digits, and a negative time gets one
// sign in front unless it cuts to zero. Infinity has no digits to show and gives dashes.
TEST(FloatExtensionsTest, ToTimeString) {
    const TextCase cases[] = {
        {0, "00:00:00"},
        {59.9f, "00:00:59"},
        {61, "00:01:01"},
        {3725, "01:02:05"},
        {360000, "100:00:00"},
        // Negative times gave "00:-1:-1"; huge ones overflowed the whole-number arithmetic.
        {-61, "-00:01:01"},
        {-0.5f, "00:00:00"},
        {3.6e9f, "1000000:00:00"},
        {1e20f, "27777778334468816:04:32"},
        {std::numeric_limits<float>::infinity(), "--:--:--"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tesk::Float_Extensions::ToTimeString(c.value), c.text) << c.value;
}

// Reading stops at the first character after the run, so "12a34" gives 12 and not 1234. Without
// digits the result is 0, the same as for a text "0", and a run too large for an int is held at
// INT_MAX.
TEST(StringExstensionsTest, ExtractIntTakesTheFirstRunOfDigits) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"no digits", 0}, {"", 0},         {"12a34", 12},
        {"level 7", 7},   {"x0042y9", 42}, {"99999999999999", INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tesk::String_Exstensions::ExtractInt(c.text), c.value) << c.text;
}

TEST(ListExtensionsTest, ShuffleKeepsTheElementsAndGetRandomPicksOne) {
    // A fixed seed makes the order repeatable. The check that something moved relies on it, since
    // a shuffle may also return the original order.
    engine::Random::seed(3);
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    Tesk::List_Extensions::Shuffle(list);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_NE(list, sorted) << "seed 3 moves something";
    for (int i = 0; i < 20; ++i) {
        int v = Tesk::List_Extensions::GetRandom(list);
        EXPECT_TRUE(v >= 1 && v <= 8);
    }
    std::vector<int> empty;
    // An empty list has no element to return, so callers must check for it or handle the
    // exception.
    EXPECT_THROW(Tesk::List_Extensions::GetRandom(empty), std::out_of_range);
}

TEST(CameraExtensionsTest, WorldSizeOfTheView) {
    engine::Engine e;
    e.addModule(std::make_shared<engine::Screen>(1080, 1920));
    auto* cam = e.createObject("Camera")->addComponent<engine::Camera>();
    // The orthographic size is half the height of the view: 9.6 gives 19.2 high, and 19.2 * 1080 /
    // 1920 gives 10.8 wide.
    cam->setOrthographicSize(9.6f);
    const engine::Vec2 size = Tesk::Camera_Extensions::GetWorldSize(*cam);
    EXPECT_NEAR(size.y, 19.2f, 1e-3f);
    EXPECT_NEAR(size.x, 10.8f, 1e-3f);
}

} // namespace
