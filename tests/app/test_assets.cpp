// Every app test runs the game on the shipped files, found as the game finds them at run time:
// no path to them is compiled into the game.
#include <gtest/gtest.h>

#include "content/slot/slot_config.h"

namespace {

const auto* const kAssets = [] {
    struct Assets : testing::Environment {
        void SetUp() override { content::setAssetsDir(SPELLREEL_TEST_ASSETS_DIR); }
    };
    return testing::AddGlobalTestEnvironment(new Assets);
}();

} // namespace
