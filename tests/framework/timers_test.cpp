/*
 * Checks how game time, real time and the screen size are tracked and reported. Requests in a
 * per-engine queue decide the engine's time scale and whether its audio is paused. Repeaters fire
 * on real time, and a stored time stamp, read once the boot has loaded, tells how long the player
 * was away and is then kept current every second. The repeater entries and the time and resolution
 * events are static, so they outlive an engine and the tests have to clear them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/app/application.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/screen/screen.h"
#include "framework/saves/date_time_text.h"
#include "framework/timers/key_repeat.h"
#include "framework/timers/real_time.h"
#include "framework/timers/repeater.h"
#include "framework/timers/screen_status.h"
#include "framework/timers/time_changer.h"
#include "framework/timers/time_queue.h"
#include "saves_fixture.h"

namespace {

using Tesk::DateTimeText;
using Tesk::Repeater;
using Tesk::TimeQueue;
using Type = TimeQueue::TimeType;

// ---- TimeQueue

class TimeQueueTest : public ::testing::Test {
protected:
    engine::Engine e;
    TimeQueue& queue = TimeQueue::of(e);
};

// Each step is checked right after it runs, so the cases also cover what takes over when the
// leading request goes. In the first case the scale runs 2, 0, 2: the pause hides the fast request
// without removing it.
TEST_F(TimeQueueTest, TheActiveRequestOfHighestPriorityWins) {
    struct Op {
        bool add;
        Type type;
        // Expected state after this step, not input to it.
        float scale;
        bool audioPaused;
    };
    struct Case {
        const char* name;
        std::vector<Op> ops;
    };
    const Case cases[] = {
        {"pause beats fast; removing it leaves fast",
         {{true, Type::Fast, 2.f, false}, {true, Type::Pause, 0.f, false}, {false, Type::Pause, 2.f, false}}},
        {"stop-all pauses audio; removing it with game-slow active plays again",
         {{true, Type::GameSlow, 0.5f, false},
          {true, Type::StopAll, 0.f, true},
          {false, Type::StopAll, 0.5f, false}}},
        {"requests are counted",
         {{true, Type::Pause, 0.f, false},
          {true, Type::Pause, 0.f, false},
          {false, Type::Pause, 0.f, false},
          {false, Type::Pause, 1.f, false}}},
        {"pause-slow beats game-slow and fast",
         {{true, Type::Fast, 2.f, false},
          {true, Type::GameSlow, 0.5f, false},
          {true, Type::PauseSlow, 0.3f, false},
          {false, Type::GameSlow, 0.3f, false},
          {false, Type::PauseSlow, 2.f, false}}},
        {"removing what is not active changes nothing but the scale write",
         {{false, Type::StopAll, 1.f, false},
          {true, Type::GameSlow, 0.5f, false},
          {false, Type::Fast, 0.5f, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine brings an empty queue, so requests left active at the end of one case
        // cannot leak into the next.
        engine::Engine fresh;
        TimeQueue& q = TimeQueue::of(fresh);
        for (size_t i = 0; i < c.ops.size(); ++i) {
            SCOPED_TRACE(i);
            const Op& op = c.ops[i];
            if (op.add)
                q.AddChange(op.type);
            else
                q.RemoveChange(op.type);
            EXPECT_FLOAT_EQ(fresh.timeScale(), op.scale);
            EXPECT_EQ(engine::AudioMixer::of(fresh).paused(), op.audioPaused);
        }
    }
}

TEST_F(TimeQueueTest, TheLastWriterOfTheTimeScaleWins) {
    queue.AddChange(Type::GameSlow);
    e.setTimeScale(0.f); // as the pause controller does
    EXPECT_FLOAT_EQ(e.timeScale(), 0.f);
    // Any change to the queue writes the scale again from the active requests, overwriting the 0
    // set from outside. The result is 0.5 and not 2 because game-slow outranks fast.
    queue.AddChange(Type::Fast);
    EXPECT_FLOAT_EQ(e.timeScale(), 0.5f);
}

// The queue gives back only the pause it took itself. Ending stop-all must leave the mixer's other
// pause in force, or sound would start while the app is in the background.
TEST_F(TimeQueueTest, AnAudioPauseSetElsewhereIsNotLifted) {
    auto& mixer = engine::AudioMixer::of(e);
    mixer.pauseAll(); // e.g. the app went to the background
    queue.AddChange(Type::StopAll);
    queue.RemoveChange(Type::StopAll);
    EXPECT_TRUE(mixer.paused());
}

// The mixer had one pause flag: the app coming back lifted the stop-all pause with it.
TEST_F(TimeQueueTest, TheAppsResumeDoesNotLiftAStopAllPause) {
    auto& mixer = engine::AudioMixer::of(e);
    auto& app = engine::Application::of(e);
    // Links the app's pause to the mixer the way a game would, so both the app and the queue hold
    // pauses on the same mixer.
    app.pauseChanged.add([&mixer](bool paused) { paused ? mixer.pauseAll() : mixer.resumeAll(); });
    for (bool appFirst : {false, true}) {
        SCOPED_TRACE(appFirst ? "app paused first" : "stop-all first");
        if (appFirst) app.pauseChanged.invoke(true);
        queue.AddChange(Type::StopAll);
        if (!appFirst) app.pauseChanged.invoke(true);
        app.pauseChanged.invoke(false);
        EXPECT_TRUE(mixer.paused());
        queue.AddChange(Type::Fast); // a later update keeps the pause held once, not twice
        queue.RemoveChange(Type::StopAll);
        EXPECT_FALSE(mixer.paused());
        // Empties the queue, so the second order starts without active requests.
        queue.RemoveChange(Type::Fast);
    }
}

TEST_F(TimeQueueTest, ATimeChangerHoldsOneRequestWhileItsObjectIsShown) {
    auto* panel = e.createObject("PausePanel");
    auto* changer = panel->addComponent<Tesk::TimeChanger>(Type::Pause);
    // The request is made while the component is being added; no frame has run yet.
    EXPECT_TRUE(changer->holdsRequest());
    EXPECT_FLOAT_EQ(e.timeScale(), 0.f);
    panel->setActive(false);
    EXPECT_FLOAT_EQ(e.timeScale(), 1.f);
    panel->setActive(true);
    // Activating an object that is already active must not add a second request, since a single
    // hide would then leave the game paused.
    panel->setActive(true);
    EXPECT_EQ(queue.timeChanges().size(), 1u);
    // Destroying the shown panel has to withdraw its request too, or the time scale would stay at
    // 0 with nothing left to release it.
    panel->destroyNow();
    EXPECT_TRUE(queue.timeChanges().empty());
}

// Each engine has its own queue: a pause panel shown in one engine stops that engine's game
// time only, whichever engine was made last.
TEST(TimeQueueEngines, ARequestReachesOnlyItsOwnEngine) {
    engine::Engine a, b;
    auto* panel = a.createObject("PausePanel");
    panel->addComponent<Tesk::TimeChanger>(Type::Pause);
    EXPECT_FLOAT_EQ(a.timeScale(), 0.f);
    EXPECT_FLOAT_EQ(b.timeScale(), 1.f);
    EXPECT_TRUE(TimeQueue::of(b).timeChanges().empty());
    b.createObject("FastForward")->addComponent<Tesk::TimeChanger>(Type::Fast);
    EXPECT_FLOAT_EQ(a.timeScale(), 0.f);
    EXPECT_FLOAT_EQ(b.timeScale(), 2.f);
    panel->destroyNow();
    EXPECT_FLOAT_EQ(a.timeScale(), 1.f);
    EXPECT_FLOAT_EQ(b.timeScale(), 2.f);
}

// ---- Repeater

class RepeaterTest : public ::testing::Test {
protected:
    // The map of handlers is static, so without this reset its entries would reach the next test.
    // The engine member is still alive at this point, as fixture members are destroyed after
    // TearDown.
    void TearDown() override { Repeater::ResetForTests(); }
    engine::Engine e;
};

TEST_F(RepeaterTest, ALongFrameFiresOnceAndTheNextFiringIsAnIntervalLater) {
    auto* r = e.createObject("Repeater")->addComponent<Repeater>();
    r->AddHandler(Tesk::Key_Repeat::one_second, 1.f);
    // Entries become reachable through the shared handlers map only here, so the lookup below must
    // come after it.
    r->Initialize();
    ASSERT_TRUE(r->initialized());
    int fired = 0;
    Repeater::handlers.at(Tesk::Key_Repeat::one_second)->onUpdate.add([&] { ++fired; });

    e.setTimeScale(0.f); // real time: unaffected
    // Three intervals pass in one frame but give one firing, and the two missed ones are not made
    // up later.
    e.frame(3.f);
    EXPECT_EQ(fired, 1);
    // Nine frames make 0.9 s since the firing, still short of the one-second interval.
    for (int i = 0; i < 9; ++i)
        e.frame(0.1f);
    EXPECT_EQ(fired, 1);
    e.frame(0.1f);
    // Ten steps of 0.1f may add up to slightly less than 1, so an eleventh frame makes sure the
    // interval has passed.
    e.frame(0.1f);
    EXPECT_EQ(fired, 2);
}

// With frames of 0.3 s, "fast" fires at 0.6, 1.2 and 1.8 s, each time on the first frame at least
// 0.5 s after the last firing. The third argument brings the first firing of "slow" forward to one
// second, so it comes at 1.2 s, after "fast" in the same frame because it was added later.
TEST_F(RepeaterTest, EntriesCountFromCreationAndKeepTheirOwnIntervals) {
    auto* r = e.createObject("Repeater")->addComponent<Repeater>();
    std::vector<std::string> journal;
    r->AddHandler("fast", 0.5f).onUpdate.add([&] { journal.push_back("fast"); });
    r->AddHandler("slow", 2.f, 1.f).onUpdate.add([&] { journal.push_back("slow"); });
    for (int i = 0; i < 6; ++i)
        e.frame(0.3f); // not initialised: still counting
    EXPECT_EQ(journal, (std::vector<std::string>{"fast", "fast", "slow", "fast"}));
    EXPECT_TRUE(Repeater::handlers.empty());
}

TEST_F(RepeaterTest, ADuplicateKeyIsReportedAndTheFirstEntryStaysReachable) {
    auto* r = e.createObject("Repeater")->addComponent<Repeater>();
    auto& first = r->AddHandler("tick", 1.f);
    r->AddHandler("tick", 2.f);
    // Opened after both entries are added, so the one error counted comes from Initialize and not
    // from AddHandler.
    engine::log::Capture log(engine::log::Level::Error);
    r->Initialize();
    EXPECT_EQ(log.count("configured twice"), 1u);
    // Compares addresses: the reference from the first AddHandler must stay valid after the second
    // one, and the map must hold that same entry.
    EXPECT_EQ(Repeater::handlers.at("tick").get(), &first);
    r->gameObject().destroyNow();
    EXPECT_TRUE(Repeater::handlers.empty()) << "a destroyed repeater leaves no entries behind";
}

// ---- RealTime

class RealTimeTest : public saves_testing::SavesFixture {
protected:
    // The listeners capture this fixture, so they have to leave the static event before the
    // fixture is destroyed.
    void TearDown() override {
        Tesk::RealTime::onTimePassed.clear();
        Repeater::ResetForTests();
        SavesFixture::TearDown();
    }
    // Saves holding `stamp` as "lt", a one-second repeater and a RealTime recording reports.
    void startWithStamp(const std::string& stamp) {
        start("\n\nlt: " + stamp + " | \n");
        auto* framework = engine->createObject("Framework");
        auto* repeater = framework->addComponent<Repeater>();
        repeater->AddHandler(Tesk::Key_Repeat::one_second, 1.f, 1.f);
        repeater->Initialize();
        // Listening starts before RealTime is added, because with the boot already loaded it
        // reports while being added and that report would be missed.
        Tesk::RealTime::onTimePassed.add([this](float s) { reports.push_back(s); });
        framework->addComponent<Tesk::RealTime>();
    }
    static std::string stampFromNow(std::chrono::seconds offset) {
        return DateTimeText::Format(DateTimeText::Clock::now() + offset);
    }
    // Seconds since the stamp, negative for one in the future. An unreadable stamp fails the check
    // here and returns 1e9, so the callers' two-second limit fails too and the empty optional is
    // not read.
    static double age(const std::string& stamp) {
        auto then = DateTimeText::Parse(stamp);
        EXPECT_TRUE(then.has_value()) << stamp;
        return then ? std::chrono::duration<double>(DateTimeText::Clock::now() - *then).count() : 1e9;
    }

    std::vector<float> reports;
};

TEST_F(RealTimeTest, ReportsTheTimeSpentOutsideTheGameWhenTheBootHasLoaded) {
    struct Case {
        const char* name;
        std::chrono::seconds offset;
        // The bounds leave room for the stamp holding whole seconds only, which can add up to a
        // second to the age, and for the time the test takes: an hour is 3600 and may read from
        // 3598 to 3603.
        float low, high;
    };
    const Case cases[] = {
        {"an hour ago", std::chrono::hours(-1), 3598.f, 3603.f},
        {"two days ago", std::chrono::hours(-48), 172798.f, 172803.f},
        {"an hour ahead: the clock went backwards", std::chrono::hours(1), 0.f, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        // The loaded state is shared between cases. If it stayed set, the next RealTime would
        // report at once and the check for no early report would fail.
        Tesk::Startup::ResetForTests();
        startWithStamp(stampFromNow(c.offset));
        EXPECT_TRUE(reports.empty()) << "nothing before the boot has loaded";
        Tesk::Startup::MarkLoadedForTests();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_GE(reports[0], c.low);
        EXPECT_LE(reports[0], c.high);
        EXPECT_LT(std::abs(age(lastTime())), 2.0) << "the stamp is now";
        // Each pass adds its own listener; a leftover one would record every report of the next
        // pass twice.
        Tesk::RealTime::onTimePassed.clear();
    }
}

TEST_F(RealTimeTest, AnUnreadableStampCountsAsNoTimeAndIsRewritten) {
    engine::log::Capture log(engine::log::Level::Warning);
    startWithStamp("23.12.2026 11:43:16");
    Tesk::Startup::MarkLoadedForTests();
    // Listeners still get a report, with the value 0, so they need no separate path for a damaged
    // stamp.
    ASSERT_EQ(reports, std::vector<float>{0.f});
    EXPECT_EQ(log.count("cannot be read"), 1u);
    EXPECT_LT(std::abs(age(lastTime())), 2.0);
}

// A stamp the clock cannot hold (2262 and later) overflowed converting it; it now reads as
// unreadable: no time passed, and it is rewritten.
TEST_F(RealTimeTest, AStampBeyondTheClocksRangeCountsAsNoTime) {
    // A signed 64-bit count of nanoseconds from 1970 ends on 2262-04-11 at 23:47:16, so the first
    // stamp lies less than 13 minutes past the limit and the second far beyond it.
    for (const char* stamp : {"2262-04-12T00:00:00", "9999-12-31T23:59:59"}) {
        SCOPED_TRACE(stamp);
        reports.clear();
        Tesk::Startup::ResetForTests();
        startWithStamp(stamp);
        Tesk::Startup::MarkLoadedForTests();
        ASSERT_EQ(reports, std::vector<float>{0.f});
        EXPECT_LT(std::abs(age(lastTime())), 2.0);
        Tesk::RealTime::onTimePassed.clear();
    }
}

TEST_F(RealTimeTest, KeepsTheStampCurrentEverySecondOfRealTime) {
    startWithStamp("2020-05-05T05:05:05");
    Tesk::Startup::MarkLoadedForTests();
    // Drops the report made at boot, leaving only those of the repeater.
    reports.clear();
    // The boot has already refreshed the stamp. Putting an unreadable text in its place proves
    // that the ticks write it again.
    Tesk::Saves::String.at(Tesk::Key_Save::last_time())->Value("old");
    engine->setTimeScale(0.f);
    engine->frame(0.f);
    // 25 frames of 0.1 s make 2.5 s, which gives two firings; the spare half second keeps rounding
    // from changing the count.
    for (int i = 0; i < 25; ++i)
        engine->frame(0.1f);
    EXPECT_EQ(reports, (std::vector<float>{1.f, 1.f}));
    EXPECT_LT(std::abs(age(lastTime())), 2.0);
}

TEST_F(RealTimeTest, CreatedAfterTheBootHasLoadedItReportsAtOnce) {
    Tesk::Startup::MarkLoadedForTests();
    startWithStamp(stampFromNow(std::chrono::seconds(-60)));
    // No frame has run and the boot is not marked again, so the report can only come from adding
    // the component.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(reports[0], 60.f, 2.f);
}

TEST(DateTimeTextTest, WritesOneFixedFormAndReadsOnlyThat) {
    const auto now = DateTimeText::Clock::now();
    const std::string text = DateTimeText::Format(now);
    // Four digits for the year, two for each of the other five fields, and five separators make 19
    // characters, with the T at index 10.
    ASSERT_EQ(text.size(), 19u);
    EXPECT_EQ(text[10], 'T');
    auto back = DateTimeText::Parse(text);
    ASSERT_TRUE(back);
    // The fraction of a second is lost in the text, so the round trip may differ by just under one
    // second.
    EXPECT_LT(std::abs(std::chrono::duration<double>(now - *back).count()), 1.0);
    // 2028 is a leap year, so this day exists, while the same day in 2027 is refused below.
    EXPECT_TRUE(DateTimeText::Parse("2028-02-29T23:59:59"));
    // The near misses matter most: a space for the T, a trailing Z, days missing from the
    // calendar, and hour 24 or minute 60, which must be refused and not carried over into the next
    // unit.
    for (const char* bad :
         {"", "2026-12-23 11:43:16", "2026-12-23T11:43:16Z", "2026-02-30T10:00:00", "2027-02-29T10:00:00",
          "2026-13-01T00:00:00", "2026-12-23T24:00:00", "2026-12-23T11:60:00", "23.12.2026 11:43:16",
          "2026-12-23T11:43:1x", "12/23/2026 11:43:16 AM"})
        EXPECT_FALSE(DateTimeText::Parse(bad)) << bad;
}

// ---- ScreenStatus

TEST(ScreenStatusTest, ReportsEachChangeOfTheScreenSizeOnce) {
    engine::Engine e;
    auto* screen = e.addModule(std::make_shared<engine::Screen>(1080, 1920));
    e.createObject("Framework")->addComponent<Tesk::ScreenStatus>();
    int changes = 0;
    auto id = Tesk::ScreenStatus::onResolutionChanged.add([&] { ++changes; });
    e.frame(0.016f);
    // The first frame only takes the starting size as the one to compare with; it does not count
    // as a change.
    EXPECT_EQ(changes, 0);
    screen->setSize(1920, 1080);
    e.frame(0.016f);
    // A second frame at the same size shows that the new size was remembered, otherwise each frame
    // would report it again.
    e.frame(0.016f);
    EXPECT_EQ(changes, 1);
    // The horizontal ratio is width over height, 1920 / 1080 or about 1.78, and the vertical one
    // its inverse, 0.5625.
    EXPECT_FLOAT_EQ(Tesk::ScreenStatus::horizontalRatio(e), 1920.f / 1080.f);
    EXPECT_FLOAT_EQ(Tesk::ScreenStatus::verticalRatio(e), 1080.f / 1920.f);
    // Another engine, made later, has its own screen.
    engine::Engine other;
    other.addModule(std::make_shared<engine::Screen>(1000, 2000));
    EXPECT_FLOAT_EQ(Tesk::ScreenStatus::horizontalRatio(e), 1920.f / 1080.f);
    EXPECT_FLOAT_EQ(Tesk::ScreenStatus::horizontalRatio(other), 0.5f);
    // The event is static and the listener refers to a local counter, so it must be removed before
    // this test returns.
    Tesk::ScreenStatus::onResolutionChanged.remove(id);
}

} // namespace
