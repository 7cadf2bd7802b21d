// Reading files the game did not write: only regular files, only up to a size, and never
// waiting on what a name points to.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/file_read.h"

namespace fs = std::filesystem;
using engine::FileRead;
using engine::readRegularFile;

namespace {

class FileReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "file-read-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(FileReadTest, ReadsARegularFileWholeAndTellsAMissingOne) {
    std::ofstream(dir / "a.txt", std::ios::binary) << "one\ntwo";
    fs::create_symlink(dir / "a.txt", dir / "link");
    for (const char* name : {"a.txt", "link"}) {
        const FileRead r = readRegularFile(dir / name, 7);
        EXPECT_EQ(r.status, FileRead::Status::Read) << name << ": " << r.error;
        EXPECT_EQ(r.text, "one\ntwo");
    }
    std::ofstream(dir / "empty");
    EXPECT_EQ(readRegularFile(dir / "empty", 7).status, FileRead::Status::Read);
    EXPECT_EQ(readRegularFile(dir / "none", 7).status, FileRead::Status::Missing);
    fs::create_symlink(dir / "none", dir / "dangling");
    EXPECT_EQ(readRegularFile(dir / "dangling", 7).status, FileRead::Status::Missing);
}

// A link to /dev/zero was read without end; a FIFO (or a link to one) waited for a writer for
// ever. Run in a child with an alarm, so a read that blocks fails the test instead of hanging it.
TEST_F(FileReadTest, AnythingButARegularFileWithinTheLimitIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink(dir / "fifo", dir / "fifo-link");
    fs::create_symlink("/dev/zero", dir / "zero-link");
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "big", std::ios::binary) << std::string(1025, 'x');
    struct Case {
        fs::path path;
        const char* error;
    } cases[] = {
        {dir / "fifo", "it is a pipe (FIFO), not a regular file"},
        {dir / "fifo-link", "it is a pipe (FIFO), not a regular file"},
        {dir / "zero-link", "it is a device, not a regular file"},
        {"/dev/zero", "it is a device, not a regular file"},
        {dir / "folder", "it is a folder, not a file"},
        {dir / "big", "it is larger than 1 KiB, the most that is read"},
    };
    auto refuseAll = [&] {
        ::alarm(20);
        std::string wrong;
        for (const Case& c : cases) {
            const FileRead r = readRegularFile(c.path, 1024);
            if (r.status != FileRead::Status::Unreadable || r.error != c.error || !r.text.empty())
                wrong += c.path.string() + ": '" + r.error + "'; ";
        }
        std::fputs(wrong.c_str(), stderr);
        return wrong.empty() ? 0 : 1;
    };
    EXPECT_EXIT(std::exit(refuseAll()), testing::ExitedWithCode(0), "^$");
}

} // namespace
