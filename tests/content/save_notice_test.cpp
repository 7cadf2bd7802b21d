// The notice that progress is not being saved: up from the first failed commit, down again
// with the first one that works.
#include <gtest/gtest.h>

#include <memory>

#include "content/ui/save_notice.h"
#include "engine/core/log.h"
#include "engine/prefs/memory_file_store.h"
#include "engine/prefs/preferences.h"
#include "framework/saves/saves.h"
#include "framework/saves/saves_setup.h"

namespace {

TEST(SaveFailureNotice, ShowsWhileCommitsFailAndGoesWhenOneWorks) {
    // The test keeps its own share of the store, so it can switch write failures on and off after
    // the preferences have taken it.
    auto store = std::make_shared<engine::MemoryFileStore>();
    engine::Preferences prefs(store, "/data");
    engine::Engine engine;
    Tesk::InitializeSavesForTests(engine, prefs);
    engine::GameObject* canvas = content::addSaveFailureNotice(engine);
    engine::Transform* notice = canvas->transform().find("SaveNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->gameObject().activeSelf());

    // Raising the level by one gives each commit a changed value to write. The flush comes before
    // the checks, so they look at the notice after the write has been tried.
    auto commit = [] {
        Tesk::Saves::Int.at("level")->Value(Tesk::Saves::Int.at("level")->Value() + 1);
        Tesk::Saves::Commit();
        Tesk::Saves::Flush();
    };
    engine::log::Capture quiet(engine::log::Level::Debug);
    store->failWrites("no space left on device");
    commit();
    EXPECT_TRUE(notice->gameObject().activeSelf());
    // A second failure in a row must leave the notice up, which a simple toggle would not do.
    commit();
    EXPECT_TRUE(notice->gameObject().activeSelf());
    store->failWrites({});
    commit();
    EXPECT_FALSE(notice->gameObject().activeSelf());
    // The saves are reached through static members and would otherwise carry this test's state
    // into the next one.
    Tesk::Saves::ResetForTests();
}

} // namespace
