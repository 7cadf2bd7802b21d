// A fresh save store for a test: its own engine, preferences in memory, and the store
// initialised on them; everything goes with it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/prefs/memory_file_store.h"
#include "engine/prefs/preferences.h"
#include "framework/saves/saves_setup.h"

class TestSaves {
public:
    TestSaves() {
        preferences_ =
            std::make_unique<engine::Preferences>(std::make_shared<engine::MemoryFileStore>(), "/data");
        Tesk::InitializeSavesForTests(engine_, *preferences_);
    }
    ~TestSaves() {
        Tesk::Saves::ResetForTests();
        preferences_.reset();
    }

    // The saved text the last commit handed to the disk, and how many commits were handed over.
    std::string committed() const { return preferences_->getString("data"); }
    int commits() const { return preferences_->savesRequested(); }

private:
    engine::Engine engine_;
    std::unique_ptr<engine::Preferences> preferences_;
};
