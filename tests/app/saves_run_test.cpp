// The game's runs around its saves: the exit codes and messages when the data folder is held
// by another copy, when the saved progress cannot be read or the last save failed, the notice
// the player sees meanwhile, and the final save on a hang-up.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "app/game_app.h"
#include "engine/core/log.h"
#include "platform/desktop/data_folder.h"

namespace fs = std::filesystem;

namespace {

class SavesRun : public testing::Test {
protected:
    fs::path dir =
        fs::temp_directory_path() / ("spellreel-saves-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path data = dir / "data";
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(data);
        GTEST_FLAG_SET(death_test_style, "fast");
    }
    void TearDown() override { fs::remove_all(dir); }

    app::Options options(const std::string& script = {}) const {
        app::Options o;
        o.headless = true;
        o.noRender = true;
        o.dataDir = data.string();
        if (!script.empty()) {
            std::ofstream(dir / "script.txt") << script;
            o.script = (dir / "script.txt").string();
        }
        return o;
    }
};

// The object called `name` anywhere in a state dump.
const nlohmann::json* findObject(const nlohmann::json& objects, const std::string& name) {
    for (auto& o : objects) {
        if (o["name"] == name) return &o;
        if (auto* found = findObject(o["children"], name)) return found;
    }
    return nullptr;
}

TEST_F(SavesRun, ASecondCopyOnTheSameFolderSaysItIsInUseAndExitsTwo) {
    platform::DataFolderLock other(data);
    ASSERT_EQ(other.outcome(), platform::DataFolderLock::Outcome::Held);
    engine::log::Capture log(engine::log::Level::Error);
    EXPECT_EQ(app::GameApp(options("quit\n")).run(), 2);
    EXPECT_TRUE(log.contains("is in use by another copy of the game"));
    EXPECT_FALSE(fs::exists(data / "prefs.json")) << "it touched nothing";
}

TEST_F(SavesRun, SavedProgressThatCannotBeReadStopsTheGameAndIsLeftAlone) {
    // A "file" that opens but cannot be read, whoever runs the test.
    fs::create_directories(data / "prefs.json" / "inside");
    engine::log::Capture log(engine::log::Level::Error);
    EXPECT_EQ(app::GameApp(options("quit\n")).run(), 1);
    EXPECT_TRUE(log.contains("the saved progress cannot be read"));
    EXPECT_TRUE(fs::is_directory(data / "prefs.json" / "inside"));
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 2)
        << "only the lock beside it";
}

TEST_F(SavesRun, WhileSavesFailThePlayerIsToldAndTheRunExitsOne) {
    const app::Options o =
        options("wait-until SCENE 1\nwait 3\nexpect SaveNoticeCanvas/SaveNotice active true\nquit\n");
    auto fullDisk = [&o] {
        // Every file write past a few bytes fails, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small{16, 16};
        setrlimit(RLIMIT_FSIZE, &small);
        // Silent: the limit cuts what the test would capture of the output too.
        engine::log::Capture log(engine::log::Level::Error);
        const int rc = app::GameApp(o).run();
        if (log.contains("script.txt")) return 3;            // no notice
        if (log.count("could not save") != 1) return 4;      // not said once
        if (!log.contains("the last save failed")) return 5; // not said at the end
        return rc;
    };
    EXPECT_EXIT(std::exit(fullDisk()), testing::ExitedWithCode(1), "");
    EXPECT_FALSE(fs::exists(data / "prefs.json"));
}

TEST_F(SavesRun, TheNoticeShowsOnlyWhileSavesFail) {
    const fs::path state = dir / "state.json";
    ASSERT_EQ(app::GameApp(options("wait-until SCENE 1\nwait 2\ndump " + state.string() + "\nquit\n")).run(),
              0);
    auto dumped = nlohmann::json::parse(std::ifstream(state));
    const auto* notice = findObject(dumped["objects"], "SaveNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ((*notice)["active"], false) << "saving works: no notice";
}

TEST_F(SavesRun, AHangUpEndsTheRunWithItsFinalSave) {
    const fs::path prefs = data / "prefs.json";
    auto hungUp = [&] {
        // Once the game has saved, it is running: the hang-up comes then.
        std::thread hangUp([prefs] {
            while (!fs::exists(prefs))
                std::this_thread::yield();
            ::kill(::getpid(), SIGHUP);
        });
        hangUp.detach();
        app::Options o = options();
        o.seconds = 1e9;
        return app::GameApp(o).run();
    };
    EXPECT_EXIT(std::exit(hungUp()), testing::ExitedWithCode(0), "");
    std::ifstream in(prefs);
    const auto saved = nlohmann::json::parse(in);
    EXPECT_TRUE(saved["strings"].contains("data"));
}

// A FIFO as the preferences file (or a link to one), or as the script, held the start for ever,
// and SIGTERM, SIGINT and SIGHUP were not heard until a writer came. Now each is refused at
// once: exit 1, one line naming the file, and the preferences left as they are. In a child
// with an alarm, so a start that blocks fails instead of hanging the suite.
TEST_F(SavesRun, AFifoForPreferencesOrScriptIsRefusedAtOnce) {
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto start = [&](app::Options o, const std::string& named) {
        ::alarm(30);
        engine::log::Capture log(engine::log::Level::Error);
        const int rc = app::GameApp(o).run();
        if (!log.contains(named) || !log.contains("not a regular file")) return 10;
        return rc;
    };
    const fs::path prefs = data / "prefs.json";
    for (const fs::path& target : {fifo, fs::path("/dev/zero")}) {
        SCOPED_TRACE(target);
        fs::create_symlink(target, prefs);
        EXPECT_EXIT(std::exit(start(options("quit\n"), prefs.string())), testing::ExitedWithCode(1), "");
        EXPECT_TRUE(fs::is_symlink(prefs) && fs::read_symlink(prefs) == target) << "written over";
        fs::remove(prefs);
    }
    app::Options o = options();
    o.script = fifo.string();
    EXPECT_EXIT(std::exit(start(o, fifo.string())), testing::ExitedWithCode(1), "");
}

} // namespace
