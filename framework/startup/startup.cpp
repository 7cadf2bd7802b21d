/*
 * Runs the boot in two stages over one list. The first pass happens inside onCreated and asks the
 * active entries in list order; the routine started after it polls the list once a frame and asks
 * entries that became active since. Both stages go through ask, whose record of asked entries
 * keeps the routine from asking the same entry again.
 */
#include "framework/startup/startup.h"

#include <algorithm>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Tesk {

namespace {

bool activeInHierarchy(const Initializable& entry) {
    return entry.gameObject().activeInHierarchy();
}

} // namespace

bool Startup::ask(Initializable& entry) {
    // Recorded before the call, so the entry counts as asked even if Initialize() throws.
    asked_.push_back(&entry);
    try {
        entry.Initialize();
        return true;
    } catch (const std::exception& e) {
        engine::log::error(e.what());
    } catch (...) {
        engine::log::error("Startup: " + entry.gameObject().name() + " failed to initialise");
    }
    engine::log::error("Startup: boot stopped at " + entry.gameObject().name() +
                       "; the main menu will not be loaded");
    return false;
}

void Startup::onCreated() {
    // Copies of the handles: an Initialize() may change the list.
    const auto entries = _initializables;
    for (const auto& h : entries) {
        Initializable* entry = h.get();
        if (!entry || !activeInHierarchy(*entry)) continue;
        if (!ask(*entry)) return;
    }
    startRoutine(WaitForInitialization());
}

std::string Startup::pendingNames() const {
    std::string names;
    for (const auto& h : _initializables) {
        const Initializable* entry = h.get();
        if (!entry || !activeInHierarchy(*entry) || entry->initialized()) continue;
        if (!names.empty()) names += ", ";
        names += entry->gameObject().name() + " (" + entry->typeName() + ")";
    }
    return names;
}

engine::Routine Startup::WaitForInitialization() {
    const double waitStarted = engine().time().realTime;
    double nextLog = waitStarted + kWaitingLogInterval;
    for (;;) {
        // Only an active entry that has not finished clears this, so an empty list or one with
        // inactive entries alone counts as ready.
        bool allInitialized = true;
        const auto entries = _initializables;
        for (const auto& h : entries) {
            Initializable* entry = h.get();
            if (!entry || !activeInHierarchy(*entry)) continue;
            // Activated after the first pass: ask it now rather than wait for it forever.
            if (std::find(asked_.begin(), asked_.end(), entry) == asked_.end() && !entry->initialized())
                if (!ask(*entry)) co_return;
            if (!entry->initialized()) allInitialized = false;
        }

        // The frame passes even when everything is ready, so the scene is requested one frame
        // after the pass that found it so.
        co_await engine::nextFrame();

        if (allInitialized) {
            engine().loadScene(kMainMenuScene);
            // Set before the signal is raised, so a listener that checks loaded() already sees
            // true.
            loaded_ = true;
            if (!onLoaded.empty()) onLoaded.invoke();
            co_return;
        }
        const double now = engine().time().realTime;
        if (now >= nextLog) {
            engine::log::warning("Startup: still waiting after " + std::to_string(int(now - waitStarted)) +
                                 " s for: " + pendingNames());
            // Counted from now, not from the missed mark: a line logged at 7 s puts the next at 12
            // s.
            nextLog = now + kWaitingLogInterval;
        }
    }
}

} // namespace Tesk
