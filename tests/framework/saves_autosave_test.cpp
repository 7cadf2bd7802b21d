/*
 * Drives an engine frame by frame and counts the commits that autosave causes, both from its timer
 * and from application events such as pause, lost focus and quit. A test first calls addAutosave,
 * which builds the engine and the save store and starts counting reports, and then marks the boot
 * as loaded, because until then nothing is committed. Commits reach the disk in the background, so
 * the count is read through committed(), which flushes first.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "engine/app/application.h"
#include "framework/initializable.h"
#include "framework/saves/autosave.h"
#include "saves_fixture.h"

namespace {

using Tesk::Key_Save;
using Tesk::Saves;

class AutosaveTest : public saves_testing::SavesFixture {
protected:
    // start() has to come first because it replaces the engine that the rest of this method builds
    // on. The boot is left unmarked, so a test that wants commits must also make Startup report
    // itself loaded.
    Tesk::Autosave* addAutosave(float interval) {
        start();
        Saves::onCommited.add([this](bool ok) {
            // A failed write fails the test here but is still counted, so the totals tell how many
            // commits were reported, not how many succeeded.
            EXPECT_TRUE(ok);
            ++commits;
        });
        auto* framework = engine->createObject("Framework");
        // The object must outlive a scene change: one test moves from the boot scene to the menu
        // and expects the same autosave to go on committing.
        framework->keepAcrossScenes();
        auto* a = framework->addComponent<Tesk::Autosave>();
        a->_autosaveTimeInterval = interval;
        return a;
    }
    // Frames of `step` seconds of real time, `count` of them.
    void run(float step, int count) {
        for (int i = 0; i < count; ++i)
            engine->frame(step);
    }
    engine::Application& app() { return engine::Application::of(*engine); }
    // Commits reported once everything handed over is on the disk (they are stored in the
    // background).
    int committed() {
        // Without the flush the count could be read while a commit is still on its way to the
        // disk, and the result would depend on thread timing.
        Saves::Flush();
        return commits;
    }

    int commits = 0;
};

TEST_F(AutosaveTest, ALongFrameGivesOneCommitAndTheNextComesOneIntervalLater) {
    addAutosave(1.f);
    Tesk::Startup::MarkLoadedForTests();
    engine->frame(0.f); // start: a full interval to go

    // 2.5 s covers the 1 s interval twice over, yet one commit is expected. The remaining 1.5 s is
    // not carried on: nine frames of 0.1 s (0.9 s) stay quiet and two more (1.1 s) bring the
    // second commit.
    engine->frame(2.5f);
    EXPECT_EQ(committed(), 1) << "the overshoot is dropped";
    run(0.1f, 9);
    EXPECT_EQ(committed(), 1);
    run(0.1f, 2);
    EXPECT_EQ(committed(), 2);
}

TEST_F(AutosaveTest, CountsRealTimeSoAPausedGameStillSaves) {
    addAutosave(1.f);
    Tesk::Startup::MarkLoadedForTests();
    // With the time scale at zero, scaled time stands still, so the 1.25 s of frames that follow
    // can reach the 1 s interval only when measured in real time.
    engine->setTimeScale(0.f);
    run(0.25f, 5);
    EXPECT_EQ(committed(), 1);
}

TEST_F(AutosaveTest, CommitsWhenTheAppLosesFocusGoesToTheBackgroundOrQuits) {
    // The interval is far longer than the test runs, so each commit counted below comes from an
    // application event and not from the timer.
    addAutosave(1000.f);
    Tesk::Startup::MarkLoadedForTests();
    engine->frame(0.f);
    struct Step {
        const char* what;
        std::function<void(engine::Application&)> feed;
        // A running total across the steps, not a count per step, so the order of the table
        // matters: resume and focus gained repeat the total before them because they must add
        // nothing.
        int commitsAfter;
    };
    const Step steps[] = {
        {"pause", [](auto& a) { a.feedPause(true); }, 1},
        {"resume", [](auto& a) { a.feedPause(false); }, 1},
        {"focus lost", [](auto& a) { a.feedFocus(false); }, 2},
        {"focus gained", [](auto& a) { a.feedFocus(true); }, 2},
        {"quit", [](auto& a) { a.notifyQuitting(); }, 3},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        Saves::Int.at(Key_Save::level)->Value(commits + 10);
        s.feed(app());
        // A frame of zero length lets the engine run once without moving the autosave timer.
        engine->frame(0.f);
        EXPECT_EQ(committed(), s.commitsAfter);
    }
    EXPECT_EQ(prefs->getString("data"), Saves::Data::Get()) << "what was committed is on disk";
}

TEST_F(AutosaveTest, QuittingLeavesTheLastCommitOnTheDiskAndTheFrameNeverWrites) {
    addAutosave(1.f);
    Tesk::Startup::MarkLoadedForTests();
    engine->frame(0.f);
    // The writer is held inside its first write: frames go on and commits pile up meanwhile.
    std::mutex m;
    std::condition_variable cv;
    bool entered = false, release = false;
    prefs->setBeforeReplaceHook([&](const std::filesystem::path&) {
        std::unique_lock lock(m);
        // The first write alone is held. Later ones return at once, otherwise the write made while
        // quitting would be affected too.
        if (entered) return;
        entered = true;
        cv.notify_all();
        // Waiting gives up the mutex, so the test thread can take it to set release. The predicate
        // also covers a release that comes before the wait begins.
        cv.wait(lock, [&] { return release; });
    });
    for (int i = 1; i <= 5; ++i) {
        Saves::Int.at(Key_Save::level)->Value(i);
        // Two frames of 0.6 s make 1.2 s, which passes the 1 s interval once; the extra 0.2 s is
        // dropped, so each round gives exactly one commit.
        run(0.6f, 2); // one periodic commit
        if (i == 1) {
            std::unique_lock lock(m);
            // The first commit must already be inside its write before more are made. Otherwise
            // the writer could start late, pick up a newer value first, and the number of writes
            // would vary.
            cv.wait(lock, [&] { return entered; });
        }
    }
    EXPECT_EQ(prefs->writesDone(), 0);
    Saves::Int.at(Key_Save::level)->Value(99);
    Saves::Commit();
    {
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    app().notifyQuitting(); // commits and waits for the disk, with no flush from here
    EXPECT_EQ(prefs->writesDone(), 2) << "the first, then only the newest of those waiting";
    reopenPreferences();
    start();
    EXPECT_EQ(intValue(Key_Save::level), 99);
}

TEST_F(AutosaveTest, NothingIsCommittedBeforeTheBootHasLoaded) {
    addAutosave(1.f);
    // Five seconds pass, five times the interval, and then each of the events that normally
    // commits is sent. None may store anything, since defaults written this early could replace
    // real data.
    run(0.5f, 10);
    app().feedPause(true);
    app().feedFocus(false);
    engine->frame(0.f);
    app().notifyQuitting();
    EXPECT_EQ(committed(), 0);
    EXPECT_FALSE(prefs->hasKey("data"));

    Tesk::Startup::MarkLoadedForTests();
    // The first frame after loading starts the count without using any of it, so two frames of 0.5
    // s leave 0.5 s to go and the third one commits.
    run(0.5f, 2);
    EXPECT_EQ(committed(), 0) << "counting starts when the boot has loaded";
    engine->frame(0.5f);
    EXPECT_EQ(committed(), 1);
}

// Completes when the test says so.
class Pending : public Tesk::Initializable {
public:
    // Left empty so that completion is not reported here, which keeps Startup waiting until
    // complete() is called.
    void Initialize() override {}
    void complete() { InitCompleted(); }
};

TEST_F(AutosaveTest, NoCommitWhileTheBootSceneWaitsThenCommitsOnceTheMenuIsRequested) {
    addAutosave(1.f);
    bool menuBuilt = false;
    engine->registerScene(1, "Menu", [&](engine::Engine&) { menuBuilt = true; });
    auto* boot = engine->createObject("Boot");
    // Boot stays inactive while its parts are put together, so Startup does not begin before its
    // list holds the pending entry.
    boot->setActive(false);
    auto* pending = boot->addComponent<Pending>();
    auto* startup = boot->addComponent<Tesk::Startup>();
    startup->_initializables.push_back(pending->handle<Tesk::Initializable>());
    boot->setActive(true);

    run(0.5f, 6);
    app().feedPause(true);
    engine->frame(0.f);
    EXPECT_EQ(committed(), 0);
    EXPECT_FALSE(Tesk::Startup::loaded());

    pending->complete();
    // The request for the menu may take a few frames. The limit of three makes a boot that never
    // finishes fail at the assertion instead of looping forever.
    for (int i = 0; i < 3 && !Tesk::Startup::loaded(); ++i)
        engine->frame(0.f);
    ASSERT_TRUE(Tesk::Startup::loaded());
    engine->frame(0.f);
    EXPECT_TRUE(menuBuilt);
    EXPECT_EQ(committed(), 0);
    engine->frame(1.1f);
    EXPECT_EQ(committed(), 1) << "autosave and the save store outlive the boot scene";
    EXPECT_EQ(prefs->getString("data"), Saves::Data::Get());
}

TEST_F(AutosaveTest, ADisabledAutosaveNoLongerListensToTheApp) {
    auto* a = addAutosave(1000.f);
    Tesk::Startup::MarkLoadedForTests();
    engine->frame(0.f);
    a->setEnabled(false);
    app().feedPause(true);
    engine->frame(0.f);
    EXPECT_EQ(committed(), 0);
    a->setEnabled(true);
    // The app is still paused from the disabled stretch, so it is resumed first; that makes the
    // next pause a real change of state.
    app().feedPause(false);
    app().feedPause(true);
    engine->frame(0.f);
    EXPECT_EQ(committed(), 1);
}

} // namespace
