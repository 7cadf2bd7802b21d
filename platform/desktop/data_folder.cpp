/*
 * Works out which folder the game writes to, creates it, and takes an exclusive lock on a file
 * inside it. resolveDataFolder throws when the result is not a usable folder, while DataFolderLock
 * reports trouble through outcome_ and error_. The lock does not create the folder, so it has to
 * exist before a DataFolderLock is built on it.
 */
#include "platform/desktop/data_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

#include "engine/core/printable.h"

namespace platform {

namespace {

std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // No HOME (started by a service manager): ask the password database.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    throw std::runtime_error("cannot find the data folder: neither HOME nor XDG_DATA_HOME is set");
}

std::filesystem::path defaultFolder(std::string_view appFolder) {
    // Relative values are invalid for XDG variables and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path p(xdg);
        if (p.is_absolute()) return p / appFolder;
    }
    return homeFolder() / ".local" / "share" / appFolder;
}

} // namespace

std::filesystem::path resolveDataFolder(std::string_view appFolder,
                                        const std::optional<std::filesystem::path>& override) {
    // An override that is present but empty counts as none and falls through to the default.
    std::filesystem::path folder = override && !override->empty() ? *override : defaultFolder(appFolder);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder))
        throw std::runtime_error("cannot use the data folder " + engine::quoted(folder.string(), 300) + ": " +
                                 (ec ? ec.message() : std::string("not a folder")));
    return folder;
}

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    // An flock lock belongs to the open file, so a descriptor inherited by a started program would
    // keep the folder locked after the game ended; O_CLOEXEC prevents that.
    do
        fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        error_ = "cannot open " + engine::quoted(file.string(), 300) + " (" + std::strerror(errno) + ")";
        return;
    }
    int rc;
    do
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        outcome_ = Outcome::Held;
        return;
    }
    // Only this errno means another holder; other errors leave outcome_ at its initial Failed and
    // fill error_.
    if (errno == EWOULDBLOCK) {
        outcome_ = Outcome::InUse;
    } else {
        error_ = "cannot lock " + engine::quoted(file.string(), 300) + " (" + std::strerror(errno) + ")";
    }
    ::close(fd_);
    // Keeps the destructor from closing a descriptor number that may since have been reused.
    fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_); // closing releases the lock
}

} // namespace platform
