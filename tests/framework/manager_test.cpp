/*
 * Checks what managers share: how log lines and errors are worded, and how a manager picks a
 * service and completes after it. The probes from boot_support.h stand in for real managers and
 * services, and a journal common to both records the order of their steps. A service must be in
 * the manager's list before Initialize(), which chooses from that list or raises an error.
 */
#include <gtest/gtest.h>

#include "boot_support.h"
#include "engine/core/log.h"
#include "framework/internal/core.h"

using namespace boot_support;
using Tesk::Internal::Core;
using Tesk::Internal::TeskError;

TEST(ManagerLog, OnADeviceLinesArePrefixedWithTheManagerNameOnlyWhenDebugLogsAreOn) {
    struct Case {
        std::string name;
        bool debugLogs;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"Tesk Ads", true, {"Tesk Ads: Initialized."}},
        {"Tesk System Language", true, {"Tesk System Language: Initialized."}},
        {"Tesk Ads", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + (c.debugLogs ? " with" : " without") + " debug logs");
        engine::Engine e;
        auto* m = e.createObject("M")->addComponent<ProbeManager>(c.name);
        m->_debugLogs = c.debugLogs;
        engine::log::Capture capture;
        // The name goes both to the manager and to the message, yet it must stand in the line
        // once.
        m->log(Core::Message::Initialized(c.name));
        EXPECT_EQ(capture.lines(), c.expected);
    }
    // Here the prefix is plain text and Green returns its text unchanged, with no colour markup
    // around it.
    EXPECT_EQ(Core::Prefix("Tesk Ads"), "Tesk Ads: ");
    EXPECT_EQ(Core::Green("done"), "done");
}

TEST(ManagerErrors, FixedTextsCarryTheDevicePrefix) {
    try {
        Core::Error::NoSupportedService("Tesk Leaderboards");
        // Reached when the call returns normally, so a missing error fails the test instead of
        // passing unnoticed.
        FAIL() << "no error raised";
    } catch (const TeskError& e) {
        EXPECT_STREQ(e.what(), "Tesk Leaderboards: No supported service.");
    }
    try {
        Core::Error::ProductDoesNotExists("Tesk IAP", "no_ads");
        FAIL() << "no error raised";
    } catch (const TeskError& e) {
        EXPECT_STREQ(e.what(), "Tesk IAP: Product \"no_ads\" does not exists!");
    }
}

TEST(ManagerInitialization, CompletionRunsFromServiceToManagerInOrder) {
    engine::Engine e;
    Journal journal;
    engine::GameObject* root = e.createObject("Review");
    root->setActive(false);
    auto* manager = root->addComponent<ProbeManager>("Tesk Review", &journal);
    // Supported but not synchronous: Initialize() leaves this service pending until the test calls
    // complete().
    auto* service =
        e.createObject("Service", &root->transform())->addComponent<ProbeService>(true, false, &journal);
    manager->_services.push_back(service->handle<Tesk::Internal::Service>());
    root->setActive(true);
    // Both listeners are added before Initialize(), so no completion can slip past them.
    service->onInitialized.add([&] { journal.push_back("service onInitialized"); });
    manager->onInitialized.add([&] { journal.push_back("manager onInitialized"); });

    manager->Initialize();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(manager->initialized());
    service->complete();
    // One complete() call runs the whole chain. On each level the flag is already set when the
    // hook runs, and the hook comes before the listeners.
    EXPECT_EQ(journal, (Journal{"service OnInitialized (initialized=1)", "service onInitialized",
                                "manager OnInitialized (initialized=1)", "manager onInitialized"}));
}

TEST(ManagerInitialization, AnEmptyOrAllUnsupportedListRaisesThePrefixedError) {
    for (bool withService : {false, true}) {
        SCOPED_TRACE(withService ? "one unsupported service" : "no services");
        engine::Engine e;
        auto* manager = e.createObject("Saves")->addComponent<ProbeManager>("Tesk Saves");
        if (withService) {
            // Unsupported but synchronous: it would complete at once if it were chosen, so the
            // error shows that it was passed over.
            auto* s = e.createObject("S")->addComponent<ProbeService>(false, true);
            manager->_services.push_back(s->handle<Tesk::Internal::Service>());
        }
        try {
            manager->Initialize();
            FAIL() << "no error raised";
        } catch (const TeskError& err) {
            EXPECT_STREQ(err.what(), "Tesk Saves: No supported service.");
        }
        EXPECT_FALSE(manager->initialized());
    }
}
