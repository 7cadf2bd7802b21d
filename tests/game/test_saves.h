// A fresh save store for a test: its own engine, preferences in a temporary folder, and the
// store initialised on them; everything is removed again when it goes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/prefs/preferences.h"
#include "framework/saves/saves_setup.h"

class TestSaves {
public:
    TestSaves()
        : folder_(
              std::filesystem::temp_directory_path() /
              ("spellreel-game-saves-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++))) {
        std::filesystem::create_directories(folder_);
        preferences_ = std::make_unique<engine::Preferences>(folder_);
        Tesk::InitializeSavesForTests(engine_, *preferences_);
    }
    ~TestSaves() {
        Tesk::Saves::ResetForTests();
        preferences_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path folder_;
    engine::Engine engine_;
    std::unique_ptr<engine::Preferences> preferences_;
};
