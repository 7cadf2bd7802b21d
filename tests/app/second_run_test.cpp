// Two games one after the other in one process, as a test program, a "delete saves" reload or
// a page that restarts its game runs them: the second starts from nothing the first left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_app.h"
#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace {

class SecondRun : public testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("spellreel-second-run-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(const std::string& folder, const std::string& script) {
        fs::path file = dir / "script.txt";
        std::ofstream(file) << "wait-until SCENE 1\n" << script << "quit\n";
        app::Options o;
        o.headless = true;
        o.noRender = true;
        o.dataDir = (dir / folder).string();
        o.script = file.string();
        return app::GameApp(o).run();
    }
};

constexpr const char* kPanel = "DeveloperCanvas/DeveloperPanel";

std::string counterIs(int n) {
    return std::string("key f12\nwait-until OBJECT ") + kPanel + "\nexpect " + kPanel +
           "/Window/TestCount Text.text Counter = " + std::to_string(n) + "\n";
}

} // namespace

TEST_F(SecondRun, StartsInOrderWithNothingOfTheFirst) {
    const std::string raise = std::string("click ") + kPanel + "/Window/IncreaseTestCountButton\nwait 0.2\n";
    {
        engine::log::Capture log(engine::log::Level::Warning);
        ASSERT_EQ(run("a", counterIs(0) + raise + raise + counterIs(2)), 0);
        EXPECT_EQ(log.lines(), std::vector<std::string>{});
    }
    // A fresh folder: nothing of the first run's saves, and the boot in its order (the clock
    // starts after the saves and the repeaters).
    for (const char* folder : {"b", "a"}) {
        SCOPED_TRACE(folder);
        engine::log::Capture log(engine::log::Level::Warning);
        EXPECT_EQ(run(folder, counterIs(folder == std::string("a") ? 2 : 0)), 0);
        EXPECT_EQ(log.lines(), std::vector<std::string>{});
    }
}
