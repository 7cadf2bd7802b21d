// The game copied out of the build tree, as an installed copy runs: where it finds its data,
// and what a bad configuration file does to a start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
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
        // `timeout` ends a start that hangs, so that it fails the test instead of holding it.
        const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -s KILL 120 '" +
                                    exe.string() + "' --headless --no-render --frames 2 --data-dir '" +
                                    data.string() + "' 2>'" + errFile.string() + "'";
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
        // The texts are checked by the rules they load by: a key twice used to pass the check
        // and then hold the boot screen for ever; the others ran with blank texts.
        {"localization_main.csv", "key,ru,en,tr\nplay,a,b,c\nquit,d,e,f\nplay,g,h,i\n",
         "spellreel: bad configuration: localization_main.csv: Localization: the key \"play\" is listed "
         "twice\n"},
        {"localization_main.csv", "",
         "spellreel: bad configuration: localization_main.csv: is empty (a header key,ru,en,tr and a row "
         "per text wanted)\n"},
        {"localization_main.csv", "play,a,b,c\nquit,d,e,f\n",
         "spellreel: bad configuration: localization_main.csv: row 1 must be the header key,ru,en,tr (is "
         "'play,a,b,c')\n"},
        {"localization_main.csv", "key,ru,en,tr\rplay,a,b,c\rquit,d,e,f\r",
         "spellreel: bad configuration: localization_main.csv: its lines end in CR alone (line feeds "
         "wanted)\n"},
        {"localization_main.csv", "key,ru,en,tr\nplay,\"a,b,c\nquit,d,e,f\n",
         "spellreel: bad configuration: localization_main.csv: line 2: a quote opened here is never "
         "closed\n"},
        {"localization_main.csv", "key,ru,en,tr\r\n",
         "spellreel: bad configuration: localization_main.csv: has no texts, only its header\n"},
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

// A configuration file or the texts as a FIFO waited for a writer for ever; as a link to
// /dev/zero they were read without end. Both are refused with one line and exit code 2.
TEST_F(InstalledCopy, AConfigurationFileThatIsNoRegularFileIsRefusedWithOneLine) {
    installAssets();
    const fs::path fifo = root / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* file;
        fs::path target;
        const char* reason;
    } cases[] = {
        {"localization_main.csv", fifo, "it is a pipe (FIFO), not a regular file"},
        {"enemies.json", "/dev/zero", "it is a device, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path file = assets / "config" / c.file;
        const fs::path kept = root / "kept";
        fs::rename(file, kept);
        fs::create_symlink(c.target, file);
        std::string err;
        EXPECT_EQ(run(err), 2);
        EXPECT_EQ(err, "spellreel: bad configuration: " + file.string() +
                           ": (file): cannot read: " + c.reason + "\n");
        EXPECT_FALSE(fs::exists(data)) << "the saves were opened";
        fs::remove(file);
        fs::rename(kept, file);
    }
}
