/*
 * Builds a working save store in one call, binding the service to its preferences and listing it
 * in the manager before Initialize runs.
 */
#include "framework/saves/saves_setup.h"

namespace Tesk {

SavesSetup InitializeSavesForTests(engine::Engine& engine, engine::Preferences& preferences, bool debugLogs) {
    // Items are static and kept on re-initialising, so listeners of an earlier setup would
    // otherwise stay attached.
    Saves::ResetForTests();
    SavesSetup setup;
    setup.object = engine.createObject("Saves");
    setup.object->keepAcrossScenes(); // as the framework object of the boot scene
    setup.service = setup.object->addComponent<Prefs_SaveService>();
    setup.service->_preferences = &preferences;
    setup.saves = setup.object->addComponent<Saves>();
    setup.saves->_debugLogs = debugLogs;
    setup.saves->_services.push_back(setup.service->handle<Internal::Service>());
    setup.saves->Initialize();
    return setup;
}

} // namespace Tesk
