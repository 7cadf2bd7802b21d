// The framework's start-up flag and notification: `loaded` turns true once the boot has
// requested the main menu, and `onLoaded` is raised at that moment. (The boot sequence itself
// sets them; this header holds only what the save and timer services read.)
#pragma once

#include "engine/core/signal.h"

namespace Tesk {

class Startup {
public:
    // False until the main menu has been requested, then true for the rest of the run.
    static bool loaded() { return loaded_; }
    static inline engine::Signal<> onLoaded;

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

private:
    static inline bool loaded_ = false;
};

} // namespace Tesk
