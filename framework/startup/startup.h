// The framework's start-up: asks every listed component whose object is active to initialise,
// waits frame by frame until all of them report it, then requests the main menu, sets
// `loaded` and raises `onLoaded`.
//
// The wait has no time-out. A component that never completes keeps the boot scene up, so every
// few seconds of real time the wait logs which components it is still waiting for. A listed
// component whose object becomes active while the boot waits is asked to initialise then, so
// late activation does not stall the boot.
//
// A failure raised by an Initialize() (a manager with no supported service) ends the pass at
// that entry: it is logged, the entries after it are not asked, nothing is waited for and the
// main menu is never requested.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/routines/routine.h"
#include "framework/initializable.h"
#include "framework/run/run.h"

namespace Tesk {

class Startup : public engine::Component {
public:
    // Build index of the scene requested once everything is initialised.
    static constexpr int kMainMenuScene = 1;
    // Real seconds between two log lines about what the boot is still waiting for.
    static constexpr double kWaitingLogInterval = 5.0;

    // False until the main menu has been requested, then true for the rest of the run.
    static bool loaded() { return loaded_; }
    static inline RunLocal<engine::Signal<>> onLoaded;

    // Configured in the boot scene before the object is activated.
    std::vector<engine::Handle<Initializable>> _initializables;
    const std::vector<engine::Handle<Initializable>>& initializables() const { return _initializables; }

    std::string typeName() const override { return "Startup"; }

    // For tests that need a fresh run.
    static void ResetForTests() {
        loaded_ = false;
        onLoaded.clear();
    }
    // For tests without a boot sequence: what the boot does once everything is initialised.
    static void MarkLoadedForTests() {
        loaded_ = true;
        if (!onLoaded.empty()) onLoaded.invoke();
    }

protected:
    void onCreated() override;

private:
    // Asks one entry to initialise; false when that failed (logged) and the boot must stop.
    bool ask(Initializable& entry);
    engine::Routine WaitForInitialization();
    std::string pendingNames() const;

    static inline RunLocal<bool> loaded_{false};
    std::vector<const Initializable*> asked_;
};

} // namespace Tesk
