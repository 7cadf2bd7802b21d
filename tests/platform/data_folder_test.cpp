/*
 * Checks how a game's data folder is picked from an explicit override, XDG_DATA_HOME and HOME,
 * that picking it also creates it, and that a lock on a folder admits one holder at a time. The
 * fixture gives every test its own temporary directory and, because environment variables belong
 * to the whole process, records the two it touches before a test and puts them back after it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/desktop/data_folder.h"

namespace fs = std::filesystem;

namespace {

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer.
        std::string tmpl = (fs::temp_directory_path() / "data-folder-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        for (const char* name : {"HOME", "XDG_DATA_HOME"})
            if (const char* v = std::getenv(name)) saved[name] = v;
    }
    void TearDown() override {
        for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
            // A variable missing from the map was unset before the test, so it is removed again,
            // not left as an empty string.
            if (saved.contains(name))
                setenv(name, saved[name].c_str(), 1);
            else
                unsetenv(name);
        }
        fs::remove_all(dir);
    }
    fs::path dir;
    std::map<std::string, std::string> saved;
};

TEST_F(DataFolderTest, ResolvesAndCreatesTheFolder) {
    struct Case {
        const char* what;
        std::optional<std::string> xdg;
        std::optional<fs::path> override;
        fs::path expected;
    };
    const fs::path home = dir / "home";
    const std::vector<Case> cases = {
        {"override wins", (dir / "xdg").string(), dir / "custom" / "deep", dir / "custom" / "deep"},
        {"XDG_DATA_HOME", (dir / "xdg").string(), std::nullopt, dir / "xdg" / "a-game"},
        {"empty override ignored", (dir / "xdg").string(), fs::path(), dir / "xdg" / "a-game"},
        {"no XDG_DATA_HOME", std::nullopt, std::nullopt, home / ".local" / "share" / "a-game"},
        {"relative XDG_DATA_HOME ignored", "relative/data", std::nullopt,
         home / ".local" / "share" / "a-game"},
        {"empty XDG_DATA_HOME ignored", "", std::nullopt, home / ".local" / "share" / "a-game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setenv("HOME", home.c_str(), 1);
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        fs::path got = platform::resolveDataFolder("a-game", c.override);
        EXPECT_EQ(got, c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
        // Three rows expect the same folder under home, so it is removed here to make the next row
        // create it afresh.
        fs::remove_all(c.expected);
    }
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsAnError) {
    std::ofstream(dir / "a-file") << "x";
    EXPECT_THROW(platform::resolveDataFolder("a-game", dir / "a-file" / "sub"), std::runtime_error);
    // Here the path itself exists but is a regular file, which must not pass for a folder.
    EXPECT_THROW(platform::resolveDataFolder("a-game", dir / "a-file"), std::runtime_error);
}

} // namespace

namespace {

TEST_F(DataFolderTest, OneCopyHoldsTheFolderAndASecondFindsItInUse) {
    using Outcome = platform::DataFolderLock::Outcome;
    {
        platform::DataFolderLock first(dir);
        ASSERT_EQ(first.outcome(), Outcome::Held) << first.error();
        platform::DataFolderLock second(dir);
        EXPECT_EQ(second.outcome(), Outcome::InUse);
        // A missing folder counts as Failed, not InUse. The lock object is a temporary that ends
        // with the statement.
        EXPECT_EQ(platform::DataFolderLock(dir / "elsewhere-does-not-exist").outcome(), Outcome::Failed);
    }
    // Released with its holder, whichever way that ends.
    EXPECT_EQ(platform::DataFolderLock(dir).outcome(), Outcome::Held);
}

} // namespace
