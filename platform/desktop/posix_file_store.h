// The desktop's FileStore on POSIX files. A replace writes a temporary file in the same
// folder (`file` + ".tmp-XXXXXX"), syncs it, renames it over the file and syncs the folder,
// so the rename itself is on the disk too; a crash leaves the old file or the new one whole,
// and at worst a temporary that removeLeftovers clears on the next start. A failure of any of
// these steps, the folder's sync included, fails the replace. Interrupted calls are retried;
// a read that fails is retried by the caller after waitBeforeRetry. Only a regular file of at
// most kMaxReadBytes is read (engine::readRegularFile): a preferences file that is a link to a
// device or a FIFO is refused as unreadable, and so never written over.
#pragma once

#include <cstdint>

#include "engine/prefs/file_store.h"

namespace platform {

class PosixFileStore : public engine::FileStore {
public:
    // Far above what the game's preferences hold (a few KiB).
    static constexpr std::uintmax_t kMaxReadBytes = 16u << 20;

    engine::FileRead read(const std::filesystem::path& file) override;
    std::string replace(const std::filesystem::path& file, const std::string& bytes,
                        const BeforeReplace& beforeReplace = {}) override;
    void removeLeftovers(const std::filesystem::path& file) override;
    bool exists(const std::filesystem::path& file) override;
    std::string rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    std::vector<std::string> list(const std::filesystem::path& folder) override;
    std::string remove(const std::filesystem::path& file) override;
    void waitBeforeRetry(int attempt) override;

protected:
    // Syncs the folder after a rename into it; 0 or the errno that says why not. A seam for
    // tests: a folder sync is hard to make fail for real.
    virtual int syncFolder(const std::filesystem::path& folder);
};

} // namespace platform
