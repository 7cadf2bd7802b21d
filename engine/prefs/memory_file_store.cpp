/*
 * Keeps files as a map from path to text, with one mutex taken by every method so that two threads
 * can share the store. A replace works in stages like one on disk: it stores a temporary entry,
 * runs the hook unlocked, then moves the text to the real path. Failures can be set up for reads
 * of one path or for all replaces, and counters tell how many of each took place.
 */
#include "engine/prefs/memory_file_store.h"

#include <exception>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTemporaryInfix = ".tmp-";

} // namespace

FileRead MemoryFileStore::read(const fs::path& file) {
    std::lock_guard lock(m_);
    // Counts failed and missing reads too.
    ++reads_;
    if (auto e = readErrors_.find(file); e != readErrors_.end()) {
        FileRead failed{FileRead::Status::Unreadable, {}, e->second.reason};
        // A positive count runs down: with 2, two reads fail and the third succeeds. A negative
        // count never runs out. The result is built first because erasing the entry destroys its
        // reason.
        if (e->second.times > 0 && --e->second.times == 0) readErrors_.erase(e);
        return failed;
    }
    auto it = files_.find(file);
    if (it == files_.end()) return {FileRead::Status::Missing, {}, {}};
    return {FileRead::Status::Read, it->second, {}};
}

std::string MemoryFileStore::replace(const fs::path& file, const std::string& bytes,
                                     const BeforeReplace& beforeReplace) {
    fs::path temporary;
    {
        std::lock_guard lock(m_);
        // Checked before anything is stored, so the old file stays as it was and no temporary
        // appears.
        if (!writeError_.empty()) return writeError_;
        // The running number gives each replace its own entry, such as "a.tmp-1" and then
        // "a.tmp-2" for file "a".
        temporary = file.string() + kTemporaryInfix + std::to_string(++nextTemporary_);
        files_[temporary] = bytes;
    }
    // Not under the lock: the hook may read the temporary through this store.
    if (beforeReplace) {
        try {
            beforeReplace(temporary);
        } catch (const std::exception& e) {
            std::lock_guard lock(m_);
            files_.erase(temporary);
            return std::string("interrupted (") + e.what() + ")";
        }
    }
    std::lock_guard lock(m_);
    // Taking the entry out and storing its text happen under one lock, so other threads see the
    // old file or the new one.
    auto node = files_.extract(temporary);
    files_[file] = std::move(node.mapped());
    ++replaces_;
    return {};
}

void MemoryFileStore::removeLeftovers(const fs::path& file) {
    std::lock_guard lock(m_);
    // Stops before the number, so temporaries of every earlier replace of this file match.
    const std::string prefix = file.string() + kTemporaryInfix;
    std::erase_if(files_, [&](const auto& entry) { return entry.first.string().starts_with(prefix); });
}

bool MemoryFileStore::exists(const fs::path& file) {
    std::lock_guard lock(m_);
    return files_.contains(file);
}

std::string MemoryFileStore::rename(const fs::path& from, const fs::path& to) {
    std::lock_guard lock(m_);
    auto node = files_.extract(from);
    if (node.empty()) return "no such file";
    // An existing file at the target is overwritten.
    files_[to] = std::move(node.mapped());
    return {};
}

void MemoryFileStore::put(const fs::path& file, std::string text) {
    std::lock_guard lock(m_);
    files_[file] = std::move(text);
}

std::optional<std::string> MemoryFileStore::text(const fs::path& file) const {
    std::lock_guard lock(m_);
    auto it = files_.find(file);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

std::vector<fs::path> MemoryFileStore::files() const {
    std::lock_guard lock(m_);
    std::vector<fs::path> out;
    for (auto& [path, text] : files_)
        out.push_back(path);
    return out;
}

void MemoryFileStore::failWrites(std::string reason) {
    std::lock_guard lock(m_);
    // An empty reason lets replaces succeed again; the other ways of changing files ignore this
    // setting.
    writeError_ = std::move(reason);
}

void MemoryFileStore::failReads(const fs::path& file, std::string reason, int times) {
    std::lock_guard lock(m_);
    // Either an empty reason or a count of zero lifts the failure for this file.
    if (reason.empty() || times == 0)
        readErrors_.erase(file);
    else
        readErrors_[file] = {std::move(reason), times};
}

int MemoryFileStore::reads() const {
    std::lock_guard lock(m_);
    return reads_;
}

std::vector<std::string> MemoryFileStore::list(const fs::path& folder) {
    std::lock_guard lock(m_);
    std::vector<std::string> out;
    for (auto& [path, text] : files_)
        if (path.parent_path() == folder) out.push_back(path.filename().string());
    return out;
}

std::string MemoryFileStore::remove(const fs::path& file) {
    std::lock_guard lock(m_);
    return files_.erase(file) ? std::string() : std::string("no such file");
}

int MemoryFileStore::replaces() const {
    std::lock_guard lock(m_);
    return replaces_;
}

} // namespace engine
