// The desktop's file store on real files, and stored preferences on it: what the disk sees
// when a save is interrupted, crashes before its rename or has no folder to write into.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "platform/desktop/posix_file_store.h"

namespace fs = std::filesystem;
using engine::FileRead;
using engine::Preferences;

namespace {

// Gives each test its own empty folder on the real disk and removes it afterwards. Tests drive
// `store` directly, or build Preferences on stores from makeStore(), so the folder is what carries
// values from one Preferences to the next.
class PosixFileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X's in place, so it needs a writable string,
        // and `dir` can be set only after the call.
        std::string tmpl = (fs::temp_directory_path() / "file-store-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path file() const { return dir / Preferences::kFileName; }
    // A file that cannot be opened also gives "" here, so tests that care whether a file exists
    // check names() or fs::exists.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void write(const fs::path& p, const std::string& text) {
        std::ofstream out(p, std::ios::binary);
        out << text;
    }
    // Sorted because directory_iterator promises no order, while the tests compare whole lists and
    // index into the result.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::shared_ptr<platform::PosixFileStore> makeStore() const {
        return std::make_shared<platform::PosixFileStore>();
    }

    fs::path dir;
    platform::PosixFileStore store;
};

TEST_F(PosixFileStoreTest, ReadingTellsAMissingFileFromOneThatCannotBeRead) {
    std::string big(100'000, 'x'); // more than one read's worth, with a NUL byte inside
    // Code treating the text as a C string would stop at this byte and return 5000 characters
    // instead of 100000.
    big[5000] = '\0';
    write(dir / "big", big);
    write(dir / "empty", "");
    fs::create_directories(dir / "folder");

    FileRead r = store.read(dir / "big");
    EXPECT_EQ(r.status, FileRead::Status::Read);
    EXPECT_EQ(r.text, big);
    r = store.read(dir / "empty");
    EXPECT_EQ(r.status, FileRead::Status::Read);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(store.read(dir / "none").status, FileRead::Status::Missing);
    r = store.read(dir / "folder"); // opens, but reading it fails
    EXPECT_EQ(r.status, FileRead::Status::Unreadable);
    EXPECT_FALSE(r.error.empty());
    // The path runs through a regular file, which the system reports differently from a missing
    // name (ENOTDIR, not ENOENT). It must not count as Missing, which would pass for a first run
    // with nothing stored.
    r = store.read(dir / "big" / "below"); // a file where a folder should be
    EXPECT_EQ(r.status, FileRead::Status::Unreadable);
}

TEST_F(PosixFileStoreTest, ReplacingGoesThroughASyncedTemporaryInTheSameFolder) {
    write(file(), "old");
    fs::path seen;
    // The hook runs once the temporary holds the full new text and before the rename, so both
    // versions can be seen side by side. An empty return value means success; otherwise it is the
    // error text.
    EXPECT_EQ(store.replace(file(), "new",
                            [&](const fs::path& temp) {
                                seen = temp;
                                EXPECT_EQ(temp.parent_path(), dir) << "same folder, so the rename is atomic";
                                EXPECT_EQ(read(temp), "new");
                                EXPECT_EQ(read(file()), "old");
                            }),
              "");
    EXPECT_EQ(read(file()), "new");
    EXPECT_FALSE(fs::exists(seen));
    EXPECT_EQ(names(), std::vector<std::string>{Preferences::kFileName});

    // Interrupted just before the rename: the old file stays, the temporary goes.
    const std::string error = store.replace(file(), "newer", [&](const fs::path& temp) {
        seen = temp;
        // replace() turns the exception into its returned error text instead of letting it reach
        // the caller.
        throw std::runtime_error("disk went away");
    });
    EXPECT_NE(error.find("disk went away"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(seen));
    EXPECT_EQ(read(file()), "new");

    EXPECT_NE(store.replace(dir / "gone" / "f", "x"), "") << "no folder to write into";
    EXPECT_FALSE(fs::exists(dir / "gone"));
}

TEST_F(PosixFileStoreTest, AnInterruptedSaveLeavesThePreviousFileWhole) {
    {
        // No save() is called here: leaving the scope writes the values, and `before` then reads
        // them from the disk.
        Preferences p(makeStore(), dir);
        p.setInt("coins", 10);
        p.setString("hero", "mage");
    }
    const std::string before = read(file());
    {
        engine::log::Capture log(engine::log::Level::Error);
        Preferences p(makeStore(), dir);
        p.setInt("coins", 99999);
        p.deleteKey("hero");
        p.setBeforeReplaceHook([&](const fs::path& temp) {
            EXPECT_NE(read(temp).find("99999"), std::string::npos);
            throw std::runtime_error("disk went away");
        });
        EXPECT_FALSE(p.save());
        // A failed save keeps the changes pending, which is what lets the save on close succeed
        // further down.
        EXPECT_TRUE(p.hasUnsavedChanges());
        EXPECT_EQ(log.count("disk went away"), 1u);
        EXPECT_EQ(read(file()), before);
        EXPECT_EQ(names(), std::vector<std::string>{Preferences::kFileName}) << "no temporary left";
        // The hook has to go before `p` does. Left in place, it would throw again during the save
        // on close and 99999 would never reach the disk.
        p.setBeforeReplaceHook(nullptr);
    }
    Preferences p(makeStore(), dir);
    EXPECT_EQ(p.getInt("coins"), 99999) << "the changes were saved on close";
    EXPECT_FALSE(p.hasKey("hero"));
}

TEST_F(PosixFileStoreTest, ACrashBeforeTheRenameKeepsThePreviousFile) {
    {
        Preferences p(makeStore(), dir);
        p.setInt("coins", 10);
    }
    const std::string before = read(file());
    // Forked in place (the default style), so the child sees this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The statement runs in a child process. _Exit skips destructors, so the child neither saves
    // on close nor tidies up its temporary, much like a real crash. Exit code 3 proves that the
    // hook was reached; an ordinary return from save() would fail the test.
    EXPECT_EXIT(
        {
            Preferences p(makeStore(), dir);
            p.setInt("coins", 99999);
            p.setBeforeReplaceHook([](const fs::path&) { std::_Exit(3); });
            p.save();
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(read(file()), before);
    EXPECT_EQ(names().size(), 2u) << "the crashed save leaves its temporary file behind";

    // Shaped like a temporary but belonging to another base name, so cleaning up by the ".tmp-"
    // part alone would wrongly delete it.
    write(dir / "other.json.tmp-123456", "not ours");
    Preferences p(makeStore(), dir);
    EXPECT_EQ(p.getInt("coins"), 10);
    EXPECT_EQ(names(), (std::vector<std::string>{"other.json.tmp-123456", Preferences::kFileName}))
        << "the stale temporary is cleared, nothing else";
}

TEST_F(PosixFileStoreTest, SavingIntoAMissingFolderFailsAndSaysSo) {
    engine::log::Capture log(engine::log::Level::Error);
    // Opening preferences on a missing folder is no error in itself; the failure shows up at
    // save().
    Preferences p(makeStore(), dir / "gone");
    p.setInt("a", 1);
    EXPECT_FALSE(p.save());
    EXPECT_TRUE(p.hasUnsavedChanges());
    EXPECT_EQ(log.count("could not save"), 1u);
    // The change is still there for a later save.
    fs::create_directories(dir / "gone");
    EXPECT_TRUE(p.save());
    // `p` is still open at this point, so the value found by this second Preferences came from the
    // save() above and not from a save on close.
    EXPECT_EQ(Preferences(makeStore(), dir / "gone").getInt("a"), 1);
}

TEST_F(PosixFileStoreTest, AnUnreadableFileIsKeptAsideOnTheDisk) {
    // Both braces are left open, so the file reads well but does not parse. That is the case where
    // the content is moved aside, unlike a file that cannot be opened, which stays where it is.
    write(file(), "{\"ints\": {\"coins\": 5");
    {
        engine::log::Capture log(engine::log::Level::Warning);
        Preferences p(makeStore(), dir);
        EXPECT_FALSE(p.hasKey("coins"));
        EXPECT_EQ(log.lines().size(), 1u);
        p.setInt("fresh", 1);
        // The new file is expected as soon as the scope ends, so closing must not leave the
        // background save unfinished.
        p.saveInBackground();
    }
    auto all = names();
    ASSERT_EQ(all.size(), 2u);
    // The plain name sorts before the same name with a suffix, which fixes which entry is which.
    EXPECT_EQ(all[0], Preferences::kFileName);
    EXPECT_TRUE(all[1].starts_with("prefs.json.unreadable-")) << all[1];
    EXPECT_EQ(read(dir / all[1]), "{\"ints\": {\"coins\": 5") << "kept byte for byte";
    EXPECT_EQ(Preferences(makeStore(), dir).getInt("fresh"), 1);
}

// The desktop store without the pause between read attempts, so no test waits on it.
struct NoWaitStore : platform::PosixFileStore {
    void waitBeforeRetry(int) override {}
};

TEST_F(PosixFileStoreTest, AFileThatCannotBeOpenedIsNeverTakenForEmptyNorWrittenOver) {
    const std::string stored = R"({"ints": {"money": 5}})";
    write(file(), stored);
    // Every read finds the process at its limit of open files (only around the read itself:
    // the sanitizers need file handles of their own).
    struct AtFileLimit : NoWaitStore {
        engine::FileRead read(const fs::path& f) override {
            // Opens /dev/null until the system refuses, leaving no descriptor for the real read,
            // then gives them all back before returning. Every attempt inside PosixFileStore::read
            // falls within that span, so retrying does not help it.
            std::vector<int> held;
            for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
                held.push_back(fd);
            engine::FileRead r = PosixFileStore::read(f);
            for (int fd : held)
                ::close(fd);
            return r;
        }
    };
    rlimit was{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &was), 0);
    rlimit low = was;
    // Keeps the loop in AtFileLimit short, at no more than 256 descriptors. Only the soft limit is
    // lowered, so an ordinary process may raise it again afterwards.
    low.rlim_cur = 256;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    engine::log::Capture log(engine::log::Level::Warning);
    std::string problem;
    {
        Preferences p(std::make_shared<AtFileLimit>(), dir);
        // Copied out so that it can be checked after `p` is closed and the limit is restored.
        problem = p.readProblem();
        // A changed value gives both save() and the close a reason to write. The stored 5 must
        // survive both, since what could not be read must not be replaced.
        p.setInt("money", 0);
        EXPECT_FALSE(p.save());
    }
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &was), 0);
    EXPECT_NE(problem.find("cannot be opened"), std::string::npos) << problem;
    EXPECT_EQ(read(file()), stored);
    EXPECT_EQ(names(), std::vector<std::string>{Preferences::kFileName}) << "nothing set aside";
    EXPECT_EQ(log.count("nothing will be written over it"), 1u);

    // A file the player may not read (only when not running as root, who may read it anyway).
    if (geteuid() != 0) {
        fs::permissions(file(), fs::perms::none);
        Preferences p(std::make_shared<NoWaitStore>(), dir);
        EXPECT_NE(p.readProblem(), "");
        p.setInt("money", 0);
        EXPECT_FALSE(p.save());
        // Access is given back so that the test's own read() can compare the content; without it
        // the helper would return "".
        fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(read(file()), stored);
    }
}

// A preferences file that was a link to /dev/zero was read without end; a FIFO (or a link to
// one) waited for a writer for ever. Each is refused as unreadable at once, and no save writes
// over it. In a child with an alarm, so a read that blocks fails instead of hanging the suite.
TEST_F(PosixFileStoreTest, APreferencesFileThatIsNoRegularFileIsRefusedAtOnceAndNeverWrittenOver) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto refused = [&](const fs::path& target) {
        ::alarm(20);
        fs::remove(file());
        fs::create_symlink(target, file());
        std::string problem;
        bool saved = true;
        {
            engine::log::Capture quiet;
            Preferences p(std::make_shared<NoWaitStore>(), dir);
            problem = p.readProblem();
            p.setInt("money", 0);
            saved = p.save();
        }
        if (problem.find("not a regular file") == std::string::npos) return 1;
        if (saved || !fs::is_symlink(file()) || fs::read_symlink(file()) != target) return 2;
        return 0;
    };
    for (const fs::path& target : {fs::path("/dev/zero"), fifo}) {
        SCOPED_TRACE(target);
        EXPECT_EXIT(std::exit(refused(target)), testing::ExitedWithCode(0), "");
    }
    // The FIFO itself under the file's name.
    auto fifoItself = [&] {
        ::alarm(20);
        fs::rename(fifo, file());
        engine::log::Capture quiet;
        Preferences p(std::make_shared<NoWaitStore>(), dir);
        return p.readProblem().find("pipe (FIFO)") != std::string::npos && !p.save() ? 0 : 1;
    };
    EXPECT_EXIT(std::exit(fifoItself()), testing::ExitedWithCode(0), "");
}

TEST_F(PosixFileStoreTest, AFolderThatCannotBeSyncedFailsTheSave) {
    struct FolderSyncFails : platform::PosixFileStore {
        // A nonzero errno value stands for failure. The rename has already happened by then, so
        // the new text may be in place, yet the save still counts as failed.
        int syncFolder(const fs::path&) override { return EIO; }
    };
    // Declared before `p` and so destroyed after it, which means anything logged while `p` closes
    // is captured too.
    engine::log::Capture log(engine::log::Level::Error);
    Preferences p(std::make_shared<FolderSyncFails>(), dir);
    p.setInt("money", 5);
    EXPECT_FALSE(p.save()) << "the rename may not survive a power loss";
    EXPECT_NE(p.saveProblem().find("syncing the folder failed"), std::string::npos) << p.saveProblem();
    EXPECT_TRUE(p.hasUnsavedChanges()) << "the next save writes it again";
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace
