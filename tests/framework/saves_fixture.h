// Preferences in memory and an engine with the save store initialised on them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/prefs/memory_file_store.h"
#include "engine/prefs/preferences.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"
#include "framework/saves/saves_setup.h"
#include "framework/startup/startup.h"

namespace saves_testing {

class SavesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        prefs = std::make_unique<engine::Preferences>(store, "/data");
        Tesk::Startup::ResetForTests();
    }
    void TearDown() override {
        engine.reset();
        prefs.reset();
        Tesk::Saves::ResetForTests();
        Tesk::Startup::ResetForTests();
    }

    // Stores `blob` as the saved data (when given) and initialises the store.
    Tesk::SavesSetup start(const std::string* blob = nullptr) {
        if (blob) prefs->setString("data", *blob);
        engine.reset(); // one engine at a time
        engine = std::make_unique<engine::Engine>();
        return Tesk::InitializeSavesForTests(*engine, *prefs);
    }
    Tesk::SavesSetup start(const std::string& blob) { return start(&blob); }

    // Opens the preferences file again, as the next run would.
    void reopenPreferences() {
        engine.reset();
        prefs.reset();
        prefs = std::make_unique<engine::Preferences>(store, "/data");
    }

    static std::int32_t intValue(const char* key) { return Tesk::Saves::Int.at(key)->Value(); }
    static bool boolValue(const char* key) { return Tesk::Saves::Bool.at(key)->Value(); }
    static std::string lastTime() { return Tesk::Saves::String.at(Tesk::Key_Save::last_time())->Value(); }

    std::shared_ptr<engine::MemoryFileStore> store = std::make_shared<engine::MemoryFileStore>();
    std::unique_ptr<engine::Preferences> prefs;
    std::unique_ptr<engine::Engine> engine;
};

} // namespace saves_testing
