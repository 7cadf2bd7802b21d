/*
 * Stores files so that a replace swaps in complete contents with a rename, and offers the listing,
 * removal and clean-up that go with it. Operations that can fail return a text saying why, with an
 * empty string for success, instead of throwing for file errors. replace and removeLeftovers share
 * kTemporaryInfix, which is how abandoned temporaries are recognised later.
 */
#include "platform/desktop/posix_file_store.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {

namespace fs = std::filesystem;
using engine::FileRead;

namespace {

constexpr const char* kTemporaryInfix = ".tmp-";

std::string errnoText() {
    return std::strerror(errno);
}

bool writeAll(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take only part of the data: if 4 of 10 bytes go out, p moves on by 4 and the
        // loop runs again for the other 6.
        p += n;
        left -= size_t(n);
    }
    return true;
}

} // namespace

FileRead PosixFileStore::read(const fs::path& file) {
    return engine::readRegularFile(file, kMaxReadBytes);
}

std::string PosixFileStore::replace(const fs::path& file, const std::string& bytes,
                                    const BeforeReplace& beforeReplace) {
    // mkstemp overwrites the six X characters in place, so the name goes into a writable,
    // NUL-terminated buffer. From then on temp holds the real name that unlink, the hook and
    // rename use.
    std::string name = file.string() + kTemporaryInfix + "XXXXXX";
    std::vector<char> temp(name.begin(), name.end());
    temp.push_back('\0');
    auto fail = [&](std::string what, bool removeTemp) {
        if (removeTemp) ::unlink(temp.data());
        return what;
    };

    int fd = ::mkstemp(temp.data());
    if (fd < 0) return fail("cannot create a temporary file (" + errnoText() + ")", false);
    if (!writeAll(fd, bytes)) {
        // The text is taken before close, which can change errno.
        std::string e = errnoText();
        ::close(fd);
        return fail("writing failed (" + e + ")", true);
    }
    // The data must be on the disk before the rename; otherwise a power cut could leave the final
    // name on an incomplete file.
    if (::fsync(fd) != 0) {
        std::string e = errnoText();
        ::close(fd);
        return fail("syncing failed (" + e + ")", true);
    }
    if (::close(fd) != 0) return fail("closing failed (" + errnoText() + ")", true);
    // At this point the temporary is complete and closed and the old file is still untouched, so a
    // std::exception from the hook drops only the temporary and comes back as a failure text.
    if (beforeReplace) {
        try {
            beforeReplace(fs::path(temp.data()));
        } catch (const std::exception& e) {
            return fail(std::string("interrupted (") + e.what() + ")", true);
        }
    }
    if (::rename(temp.data(), file.c_str()) != 0) return fail("replacing failed (" + errnoText() + ")", true);
    // Until the folder is synced the rename itself may be lost with the power: the write is
    // not done (the new file is in place, so a retry only writes it again).
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // The temporary has already become the file, so there is nothing to unlink and this failure
    // does not go through fail.
    if (int error = syncFolder(folder); error != 0)
        return "syncing the folder failed (" + std::string(std::strerror(error)) + ")";
    return {};
}

int PosixFileStore::syncFolder(const fs::path& folder) {
    int dir;
    do
        dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (dir < 0 && errno == EINTR);
    if (dir < 0) return errno;
    int error = 0;
    // Some file systems cannot sync a folder at all (EINVAL): nothing more can be done there.
    if (::fsync(dir) != 0 && errno != EINVAL) error = errno;
    ::close(dir);
    return error;
}

std::vector<std::string> PosixFileStore::list(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    // An error ends the loop, so the result holds the names gathered up to then, or none if the
    // folder could not be opened.
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        out.push_back(it->path().filename().string());
    return out;
}

std::string PosixFileStore::remove(const fs::path& file) {
    std::error_code ec;
    // fs::remove returns false without an error when the file does not exist, so that case gets
    // its own text.
    if (!fs::remove(file, ec) && !ec) return "no such file";
    return ec ? ec.message() : std::string();
}

void PosixFileStore::waitBeforeRetry(int attempt) {
    // The wait grows with the attempt: 20 ms for attempt 1, 60 ms for attempt 3.
    std::this_thread::sleep_for(std::chrono::milliseconds(20 * attempt));
}

void PosixFileStore::removeLeftovers(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string prefix = file.filename().string() + kTemporaryInfix;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        // For a file "a.txt" this matches "a.txt.tmp-Xy12Zq" but not "a.txt" itself. It would also
        // match the temporary of a replace still under way, so it must not run during one for the
        // same file.
        if (it->path().filename().string().starts_with(prefix)) {
            std::error_code rm;
            fs::remove(it->path(), rm);
        }
    }
}

bool PosixFileStore::exists(const fs::path& file) {
    std::error_code ec;
    return fs::exists(file, ec);
}

std::string PosixFileStore::rename(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return ec ? ec.message() : std::string();
}

} // namespace platform
