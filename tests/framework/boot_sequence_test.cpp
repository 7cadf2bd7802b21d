/*
 * Runs the boot frame by frame and checks when, or whether, the menu scene follows. Startup
 * initialises the active entries in list order, keeps checking until they have completed, waits
 * one more frame and then requests the menu; a manager without a supported service stops it for
 * good. Each test describes its entries in buildBoot, calls start() to build the boot scene and
 * then advances frames, comparing menuBuiltAt with bootBuiltAt. Probes that do not complete by
 * themselves wait for complete(), so the test chooses the frame.
 */
#include <gtest/gtest.h>

#include "boot_support.h"
#include "engine/core/log.h"

using namespace boot_support;
using Tesk::Startup;

TEST(BootSequence, SynchronousCompletionStillWaitsOneFrame) {
    BootRig rig;
    Journal journal;
    Probe *a = nullptr, *b = nullptr;
    rig.buildBoot = [&](engine::Engine& e) {
        FrameworkBuilder f(e);
        a = f.add<Probe>("A", true, true, &journal);
        b = f.add<Probe>("B", true, true, &journal);
        f.finish();
    };
    // The load is requested, not awaited: the flag and the notification come first.
    bool requestedNotPerformed = false;
    // The values are taken inside the notification, because by the time frames() returns the menu
    // is already active and the pending state is gone.
    Startup::onLoaded.add([&] {
        requestedNotPerformed =
            Startup::loaded() && rig.engine.activeScene() == 0 && rig.engine.sceneLoadPending();
    });

    rig.start();
    // A is completely finished before B is asked, so a later entry may rely on an earlier one that
    // completes at once.
    EXPECT_EQ(journal, (Journal{"A Initialize", "A OnInitialized", "B Initialize", "B OnInitialized"}));
    EXPECT_TRUE(a->initialized() && b->initialized());
    // Everything is initialised, yet nothing is requested until a frame has passed.
    EXPECT_FALSE(Startup::loaded());
    EXPECT_FALSE(rig.engine.sceneLoadPending());

    rig.frames(1);
    EXPECT_TRUE(Startup::loaded());
    EXPECT_TRUE(requestedNotPerformed);
    EXPECT_EQ(rig.menuBuiltAt, rig.bootBuiltAt + 1);
    EXPECT_EQ(rig.engine.activeScene(), 1);

    // Extra frames must not repeat the notification or initialise an entry again.
    rig.frames(5);
    EXPECT_EQ(rig.onLoadedCalls, 1);
    EXPECT_EQ(a->initializeCalls, 1);
    EXPECT_EQ(b->initializeCalls, 1);
    EXPECT_TRUE(Startup::loaded());
}

TEST(BootSequence, EmptyListRequestsTheMenuOneFrameAfterStart) {
    BootRig rig;
    // With nothing to wait for, the one frame of waiting still applies, so the menu is built at
    // boot + 1.
    rig.buildBoot = [](engine::Engine& e) { FrameworkBuilder(e).finish(); };
    rig.start();
    EXPECT_FALSE(Startup::loaded());
    rig.frames(1);
    EXPECT_TRUE(Startup::loaded());
    EXPECT_EQ(rig.menuBuiltAt, rig.bootBuiltAt + 1);
    EXPECT_EQ(rig.onLoadedCalls, 1);
}

// An entry completing k frames after the boot scene was built: the menu follows on the
// second frame after completion (the check that sees it, then one frame of waiting).
TEST(BootSequence, LaterCompletionIsSeenOnTheNextCheckThenWaitsOneFrame) {
    // With k = 4 the check in frame 5 sees the completion and the menu is built in frame 6, which
    // is k + 2. Even k = 0 takes two frames, one more than completing inside Initialize, because
    // the first check has already found the entry unfinished.
    for (int k : {0, 1, 4}) {
        SCOPED_TRACE("completes " + std::to_string(k) + " frames after the boot scene");
        BootRig rig;
        Probe* slow = nullptr;
        rig.buildBoot = [&](engine::Engine& e) {
            FrameworkBuilder f(e);
            f.add<Probe>("Fast", true, true);
            slow = f.add<Probe>("Slow", true, false);
            f.finish();
        };
        rig.start();
        rig.frames(k);
        EXPECT_FALSE(Startup::loaded());
        slow->complete();
        rig.frames(1);
        EXPECT_FALSE(Startup::loaded());
        rig.frames(1);
        EXPECT_TRUE(Startup::loaded());
        EXPECT_EQ(rig.menuBuiltAt, rig.bootBuiltAt + k + 2);
        EXPECT_EQ(slow->initializeCalls, 1);
    }
}

TEST(BootSequence, InactiveEntriesAreNeitherInitialisedNorWaitedFor) {
    BootRig rig;
    Probe *on = nullptr, *off = nullptr;
    rig.buildBoot = [&](engine::Engine& e) {
        FrameworkBuilder f(e);
        on = f.add<Probe>("On", true, true);
        off = f.add<Probe>("Off", false, false); // would never complete
        f.finish();
    };
    rig.start();
    rig.frames(1);
    EXPECT_EQ(on->initializeCalls, 1);
    EXPECT_EQ(off->initializeCalls, 0);
    EXPECT_TRUE(Startup::loaded());
    // The same timing as if the inactive entry were not in the list.
    EXPECT_EQ(rig.menuBuiltAt, rig.bootBuiltAt + 1);
}

TEST(BootSequence, EntryActivatedDuringTheWaitIsAskedAndWaitedFor) {
    BootRig rig;
    Probe *slow = nullptr, *late = nullptr;
    rig.buildBoot = [&](engine::Engine& e) {
        FrameworkBuilder f(e);
        slow = f.add<Probe>("Slow", true, false);
        late = f.add<Probe>("Late", false, false);
        f.finish();
    };
    rig.start();
    rig.frames(1);
    EXPECT_EQ(late->initializeCalls, 0);
    // Activated in the same step in which the last awaited entry completes. If only the entries
    // active at the start counted, the menu would follow within two frames, so the three frames
    // below are enough to show that Late is waited for.
    late->gameObject().setActive(true);
    slow->complete();
    rig.frames(3);
    EXPECT_EQ(late->initializeCalls, 1);
    EXPECT_FALSE(Startup::loaded());
    late->complete();
    // One frame for the check that sees the completion and one of waiting.
    rig.frames(2);
    EXPECT_TRUE(Startup::loaded());
    EXPECT_EQ(late->initializeCalls, 1);
}

TEST(BootSequence, AStuckBootSaysEveryFewSecondsWhatItWaitsFor) {
    BootRig rig;
    Probe* slow = nullptr;
    rig.buildBoot = [&](engine::Engine& e) {
        FrameworkBuilder f(e);
        f.add<Probe>("Fast", true, true);
        slow = f.add<Probe>("Slow", true, false);
        f.finish();
    };
    engine::log::Capture capture(engine::log::Level::Warning);
    rig.start();
    rig.frames(12, 1.f); // 12 s of real time
    // Twelve frames give two reports, so the message is timed and not repeated on each frame.
    ASSERT_EQ(capture.count("Startup: still waiting"), 2u);
    for (auto& line : capture.lines()) {
        EXPECT_NE(line.find("Slow (Probe)"), std::string::npos) << line;
        EXPECT_EQ(line.find("Fast"), std::string::npos) << line;
    }
    // Still -1, the value for a menu that was not built. Being reported as stuck does not end the
    // boot, which goes on normally once the entry completes.
    EXPECT_EQ(rig.menuBuiltAt, -1);
    slow->complete();
    rig.frames(2);
    EXPECT_TRUE(Startup::loaded());
}

TEST(BootSequence, NoSupportedServiceStopsThePassAndTheMenuNeverLoads) {
    BootRig rig;
    Probe *before = nullptr, *after = nullptr;
    ProbeService* unsupported = nullptr;
    rig.buildBoot = [&](engine::Engine& e) {
        FrameworkBuilder f(e);
        before = f.add<Probe>("Before", true, true);
        auto* saves = f.add<ProbeManager>("Saves", true, "Tesk Saves");
        // Not supported, though it would complete at once: if it were initialised by mistake, the
        // boot would carry on.
        unsupported = f.addService(*saves, "Unsupported", false, true);
        after = f.add<Probe>("After", true, true);
        f.finish();
    };
    engine::log::Capture capture(engine::log::Level::Error);
    rig.start();
    // Stops the test when nothing was logged, since front() needs at least one line.
    ASSERT_FALSE(capture.lines().empty());
    EXPECT_EQ(capture.lines().front(), "Tesk Saves: No supported service.");
    EXPECT_EQ(before->initializeCalls, 1);
    EXPECT_EQ(unsupported->initializeCalls, 0);
    // The failure ends the whole pass, not just the entry that failed: what comes later in the
    // list is not asked.
    EXPECT_EQ(after->initializeCalls, 0);

    // Far more than the two frames a finished boot needs, so the menu is not merely late.
    rig.frames(30);
    EXPECT_EQ(rig.menuBuiltAt, -1);
    EXPECT_EQ(rig.engine.activeScene(), 0);
    EXPECT_FALSE(Startup::loaded());
    EXPECT_EQ(rig.onLoadedCalls, 0);
}

TEST(BootSequence, OnlyTheFirstSupportedServiceIsChosenAndCompletesItsManager) {
    BootRig rig;
    ProbeManager* ads = nullptr;
    ProbeService *unsupported = nullptr, *first = nullptr, *second = nullptr;
    rig.buildBoot = [&](engine::Engine& e) {
        FrameworkBuilder f(e);
        ads = f.add<ProbeManager>("Ads", true, "Tesk Ads");
        unsupported = f.addService(*ads, "Unsupported", false, true);
        first = f.addService(*ads, "First", true, false);
        // Supported and able to complete at once, so choosing it would finish the manager
        // immediately and fail the checks below.
        second = f.addService(*ads, "Second", true, true);
        f.finish();
    };
    // The pointer is static and may still hold a manager from an earlier boot; clearing it makes
    // the later comparison prove that this boot set it.
    ProbeManager::instance = nullptr;
    rig.start();
    EXPECT_EQ(ads->chosen(), first);
    EXPECT_EQ(first->initializeCalls, 1);
    EXPECT_EQ(unsupported->initializeCalls + second->initializeCalls, 0);
    rig.frames(3);
    EXPECT_FALSE(ads->initialized());
    EXPECT_FALSE(Startup::loaded());

    first->complete();
    // The service completes its manager within the same call; no frame is needed between the two.
    EXPECT_TRUE(ads->initialized());
    EXPECT_EQ(ProbeManager::instance, ads);
    rig.frames(2);
    EXPECT_TRUE(Startup::loaded());
    EXPECT_EQ(second->initializeCalls, 0);
    EXPECT_FALSE(second->initialized());
}
