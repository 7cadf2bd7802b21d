// An engine with the shared preferences in memory, the save store initialised on them, and
// helpers that put one service manager on it with its service and initialise it the way the
// boot does. Every manager's static state is put back to a fresh run on both ends.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/prefs/memory_file_store.h"
#include "engine/prefs/preferences.h"
#include "framework/ads/ads.h"
#include "framework/analytics/analytics.h"
#include "framework/leaderboards/leaderboards.h"
#include "framework/purchases/purchases.h"
#include "framework/review/review.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"
#include "framework/saves/saves_setup.h"
#include "framework/startup/startup.h"

namespace services_testing {

inline void resetManagers() {
    Tesk::Ads::ResetForTests();
    Tesk::Purchases::ResetForTests();
    Tesk::Analytics::ResetForTests();
    Tesk::Leaderboards::ResetForTests();
    Tesk::Review::ResetForTests();
    Tesk::Saves::ResetForTests();
    Tesk::Startup::ResetForTests();
}

class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetManagers();
        store = std::make_shared<engine::MemoryFileStore>(); // each run of SetUp starts a fresh install
        engine::Preferences::openShared(store, "/data");
        engine = std::make_unique<engine::Engine>();
        Tesk::InitializeSavesForTests(*engine, engine::Preferences::shared());
    }
    void TearDown() override {
        engine.reset();
        resetManagers();
        engine::Preferences::closeShared();
    }

    // A manager of type M on its own object listing one service S, initialised.
    template <class M, class S> std::pair<M*, S*> addManager(bool debugLogs = true) {
        engine::GameObject* o = engine->createObject(std::string("Manager"));
        auto* m = o->addComponent<M>();
        m->_debugLogs = debugLogs;
        auto* s = engine->createObject("Service", &o->transform())->addComponent<S>();
        m->_services.push_back(s->template handle<Tesk::Internal::Service>());
        return {m, s};
    }

    void frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i)
            engine->frame(dt);
    }

    static std::int32_t test() { return Tesk::Saves::Int.at(Tesk::Key_Save::test_count())->Value(); }
    static bool ads() { return Tesk::Saves::Bool.at(Tesk::Key_Save::ads_enabled())->Value(); }
    static void setAds(bool on) { Tesk::Saves::Bool.at(Tesk::Key_Save::ads_enabled())->Value(on); }
    // The blob the save service holds (what the last commit handed over).
    static std::string storedBlob() { return engine::Preferences::shared().getString("data"); }

    std::shared_ptr<engine::MemoryFileStore> store = std::make_shared<engine::MemoryFileStore>();
    std::unique_ptr<engine::Engine> engine;
};

} // namespace services_testing
