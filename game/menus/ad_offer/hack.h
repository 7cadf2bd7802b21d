// Decides once per run, before start-up completes, whether this run counts as the release
// build: a stored mark ("Released" = 1), a build switch, or the store's price of "no_ads"
// (a real store price of at least `hackPrice`). Until decided, `release` is false.
#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/routines/routine.h"
#include "framework/initializable.h"
#include "framework/run/run.h"

class Hack : public Tesk::Initializable {
public:
    static constexpr const char* kReleasedKey = "Released";

    bool alwaysRelease = false;
    // The smallest price that counts as a real store's.
    int hackPrice = 1;
    // The purchases manager, whose price is tested.
    engine::Handle<Tesk::Initializable> _iap;

    static bool release() { return release_; }
    // Marks this device as the release build from the next start on.
    static void SetRelease();
    // Whether a price text passes: its first run of digits, read as a number, is at least
    // `threshold`. An empty text, or one that does not start with a digit (a currency sign in
    // front), does not pass. Logs each step.
    static bool PriceTest(const std::string& price, int threshold);

    void Initialize() override;
    std::string typeName() const override { return "Hack"; }
    static void ResetForTests() { release_ = false; }

private:
    engine::Routine DecideFromPrice();
    static inline Tesk::RunLocal<bool> release_{false};
};
