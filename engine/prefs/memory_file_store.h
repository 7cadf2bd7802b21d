// A FileStore that keeps its files in memory, for tests of anything that stores preferences
// (tests above the engine may not reach platform/). Files survive as long as the store, so a
// new Preferences on the same store reads what the last one wrote, as the next run would.
// Failures can be injected to show how callers cope with a disk that fails.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/file_store.h"

namespace engine {

class MemoryFileStore : public FileStore {
public:
    FileRead read(const std::filesystem::path& file) override;
    // Writes a temporary beside `file` (named `file` + ".tmp-N", readable while the hook runs),
    // then moves it over `file`.
    std::string replace(const std::filesystem::path& file, const std::string& bytes,
                        const BeforeReplace& beforeReplace = {}) override;
    void removeLeftovers(const std::filesystem::path& file) override;
    bool exists(const std::filesystem::path& file) override;
    std::string rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    std::vector<std::string> list(const std::filesystem::path& folder) override;
    std::string remove(const std::filesystem::path& file) override;

    // Puts `text` at `file` directly (a file from an earlier run).
    void put(const std::filesystem::path& file, std::string text);
    // The text at `file`, if any.
    std::optional<std::string> text(const std::filesystem::path& file) const;
    // Every file held, sorted.
    std::vector<std::filesystem::path> files() const;

    // While set (non-empty), every replace fails with this reason and changes nothing.
    void failWrites(std::string reason);
    // While set (non-empty), reading `file` reports it unreadable with this reason; with
    // `times`, only the next that many reads fail.
    void failReads(const std::filesystem::path& file, std::string reason, int times = -1);
    // Reads done so far (of any file).
    int reads() const;
    // Replaces done so far.
    int replaces() const;

private:
    mutable std::mutex m_;
    std::map<std::filesystem::path, std::string> files_;
    struct ReadError {
        std::string reason;
        int times; // -1: every read
    };
    std::map<std::filesystem::path, ReadError> readErrors_;
    int reads_ = 0;
    std::string writeError_;
    int nextTemporary_ = 0;
    int replaces_ = 0;
};

} // namespace engine
