// The file work behind stored preferences: reading a whole file, replacing one atomically and
// the little housekeeping around them. The engine writes no files of its own (it only reads
// through readRegularFile, engine/core/file_read.h); the desktop build's store is
// platform/desktop/posix_file_store.h, and MemoryFileStore
// (engine/prefs/memory_file_store.h) keeps files in memory for tests.
//
// A store is used from the main thread and from the preferences' writer thread at once, so
// every implementation must be safe to call from two threads.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/file_read.h"

namespace engine {

class FileStore {
public:
    // Called with the temporary file once it holds the new bytes (and they are on the disk),
    // just before it replaces the real file. Throwing abandons the write (the temporary is
    // removed and the error names what was thrown).
    using BeforeReplace = std::function<void(const std::filesystem::path& temporary)>;

    virtual ~FileStore() = default;

    virtual FileRead read(const std::filesystem::path& file) = 0;
    // Replaces `file` with `bytes` so that a crash or a full disk at any moment leaves either
    // the old file or the new one whole, never a mix. Empty on success, otherwise why not (the
    // old file is then untouched).
    virtual std::string replace(const std::filesystem::path& file, const std::string& bytes,
                                const BeforeReplace& beforeReplace = {}) = 0;
    // Removes what a replace of `file` that was interrupted (a crash) left beside it.
    virtual void removeLeftovers(const std::filesystem::path& file) = 0;
    virtual bool exists(const std::filesystem::path& file) = 0;
    // Renames `from` to `to`; empty on success, otherwise why not.
    virtual std::string rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // The names of the files in `folder` (no order); empty when it cannot be listed.
    virtual std::vector<std::string> list(const std::filesystem::path& folder) = 0;
    // Removes `file`; empty on success, otherwise why not.
    virtual std::string remove(const std::filesystem::path& file) = 0;
    // Called between attempts to read a file that could not be read (`attempt` counts from
    // 1): a disk store gives a passing fault (no free file handles, an interrupted call) a
    // moment to clear; a store in memory does not wait.
    virtual void waitBeforeRetry(int /*attempt*/) {}
};

} // namespace engine
