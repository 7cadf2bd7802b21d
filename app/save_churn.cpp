/*
 * Adds one to a saved counter and commits it on each call, printing the new value once the commit
 * reports success; the loaded value is printed first, before any change.
 */
#include "app/save_churn.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/prefs/preferences.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"

namespace app {

// Unset, empty and exactly "0" mean off; "00" or "false" turn it on.
bool SaveChurn::wanted() {
    const char* v = std::getenv("SPELLREEL_SAVE_CHURN");
    return v && *v && std::string_view(v) != "0";
}

void SaveChurn::afterFrame() {
    if (!Tesk::Saves::Initialized()) return;
    auto& counter = *Tesk::Saves::Int.at(Tesk::Key_Save::test_count());
    if (!started_) {
        started_ = true;
        std::printf("save-churn loaded test=%d\n", counter.Value());
        std::fflush(stdout);
    }
    // Stops here because adding one would overflow.
    if (counter.Value() == INT32_MAX) return;
    const std::int32_t next = counter.Value() + 1;
    counter.Value(next);
    // `next` is copied, as the counter may have moved on when the callback runs.
    Tesk::Saves::Commit([next](bool ok) {
        if (!ok) return;
        // Files written so far: many commits share one write while the disk is busy.
        std::printf("save-churn saved test=%d writes=%d\n", next, engine::Preferences::shared().writesDone());
        std::fflush(stdout);
    });
}

} // namespace app
