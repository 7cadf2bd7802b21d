// The game copied out of the build tree, as an installed copy runs: where it finds its data,
// and what a bad configuration file does to a start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class InstalledCopy : public testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("spellreel-copy-" + std::to_string(::getpid()));
    fs::path exe = root / "bin" / "spellreel";
    fs::path assets = root / "share" / "spellreel" / "assets";
    fs::path data = root / "data";

    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(exe.parent_path());
        fs::copy_file(SPELLREEL_GAME_EXE, exe);
    }
    void TearDown() override { fs::remove_all(root); }
    void installAssets() {
        fs::create_directories(assets);
        fs::copy(fs::path(SPELLREEL_TEST_ASSETS_DIR) / "config", assets / "config");
    }
    // Exit code; what the game wrote to stderr in `err`.
    int run(std::string& err) {
        const fs::path errFile = root / "stderr.txt";
        const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + exe.string() +
                                    "' --headless --no-render --frames 2 --data-dir '" + data.string() +
                                    "' 2>'" + errFile.string() + "'";
        const int status = std::system(command.c_str());
        std::ifstream in(errFile);
        std::stringstream s;
        s << in.rdbuf();
        err = s.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

} // namespace

TEST_F(InstalledCopy, RunsOnTheDataBesideItAndNeverOnTheSourceTree) {
    std::string err;
    EXPECT_EQ(run(err), 1);
    EXPECT_NE(err.find("cannot find the game's assets"), std::string::npos) << err;
    installAssets();
    EXPECT_EQ(run(err), 0) << err;
}

// A bad file aborted the game, and a file only the battle reads did so mid-game after the
// saves were open. Now each is refused at start with one line, before the data folder is made.
TEST_F(InstalledCopy, ABadConfigurationFileStopsTheStartWithOneLineAndExitCode2) {
    installAssets();
    struct Case {
        const char* file;
        const char* text;
        const char* line;
    } cases[] = {
        {"slot_game.json", R"({"timeForStop": "soon"})",
         "spellreel: bad configuration: slot_game.json: timeForStop: must be a number\n"},
        {"magics.json", "[]", "spellreel: bad configuration: magics.json: (top level): must be an object\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path file = assets / "config" / c.file;
        const fs::path kept = root / "kept.json";
        fs::copy_file(file, kept, fs::copy_options::overwrite_existing);
        std::ofstream(file, std::ios::trunc) << c.text;
        std::string err;
        EXPECT_EQ(run(err), 2);
        EXPECT_EQ(err, c.line);
        EXPECT_FALSE(fs::exists(data)) << "the saves were opened";
        fs::copy_file(kept, file, fs::copy_options::overwrite_existing);
    }
}
