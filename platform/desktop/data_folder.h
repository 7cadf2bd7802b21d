// Where the game keeps what it writes (preferences, saves) on a desktop: the user's data
// folder after the XDG rules, or a folder given on the command line. The engine is handed
// the folder; it never looks at the environment itself.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The override when given (`--data-dir`), else `$XDG_DATA_HOME/<appFolder>` when that
// variable holds an absolute path, else `~/.local/share/<appFolder>`; the application names
// its folder. Creates the folder (and its parents) and returns it; throws
// std::runtime_error when it cannot be made or no home folder is known.
std::filesystem::path resolveDataFolder(std::string_view appFolder,
                                        const std::optional<std::filesystem::path>& override = std::nullopt);

// Holds a data folder for one copy of the game for as long as it lives: two copies on one
// folder would replace each other's files mid-save. The lock is the operating system's lock
// on a file in the folder ("instance.lock"), so it goes with the process however it ends,
// kill -9 included; the file itself stays.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "instance.lock";
    enum class Outcome {
        Held,  // this copy holds the folder
        InUse, // another process holds it
        Failed // the lock file cannot be made or locked; error() says why
    };

    // Tries once, at once; never waits for the other copy.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Outcome outcome() const { return outcome_; }
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::Failed;
    std::string error_;
};

} // namespace platform
