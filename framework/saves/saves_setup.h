// Saves without a boot scene, for tests (also those of other layers) and tools:
//
//   engine::Engine e;
//   engine::Preferences prefs(std::make_shared<engine::MemoryFileStore>(), "/data");
//   auto setup = Tesk::InitializeSavesForTests(e, prefs);
//   Tesk::Saves::Int.at(Tesk::Key_Save::level)->Value(2);
//   Tesk::Saves::Commit();                          // writes "data" into prefs and saves it
//
// It first puts the store back to a fresh run (Saves::ResetForTests), then creates a root
// object "Saves" (kept across scene loads) carrying a Prefs_SaveService bound to `preferences` and a Saves
// manager listing it, and initialises it at once, so every key of the key table has its item when it returns
// (with the value stored under "data", or the default). `preferences` must outlive the object. Call
// Saves::ResetForTests() in tear-down so no listener outlives the test.
#pragma once

#include "engine/core/engine.h"
#include "engine/prefs/preferences.h"
#include "framework/saves/prefs_save_service.h"
#include "framework/saves/saves.h"

namespace Tesk {

struct SavesSetup {
    engine::GameObject* object = nullptr;
    Saves* saves = nullptr;
    Prefs_SaveService* service = nullptr;
};

SavesSetup InitializeSavesForTests(engine::Engine& engine, engine::Preferences& preferences,
                                   bool debugLogs = false);

} // namespace Tesk
