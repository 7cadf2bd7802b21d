// Stored preferences: a small persistent key/value store of ints, floats and strings that
// game code reads and writes by key, kept as one JSON file in the data folder.
//
// A key holds one value of one type; reading it as another type gives the default. Keys are
// plain data (any string), never parts of a file name. The file work goes through a FileStore
// (engine/prefs/file_store.h) that the application hands over: saving replaces the file
// atomically, so a crash or a full disk leaves the previous file whole.
//
// Reading: a file that is there but cannot be read (no free file handles, an I/O error, no
// permission) is tried again a few times; when it still cannot be, readProblem() says why and
// nothing is ever written over it (every save fails) - the caller decides what to tell the
// player. A file read whole that is not a JSON object is renamed aside (prefs.json.unreadable-
// <time>) and the store starts empty. An entry with a bad value (a float among the ints, a
// number out of range, one key under two types) costs only that entry: the rest is loaded, a
// copy of the file is kept aside (prefs.json.bad-entries-<time>) and one warning names it.
// Kept-aside files are pruned to the newest kKeptAside of each kind.
//
// A failed write is logged once, and again only when its reason changes; saveProblem() holds
// it until a write succeeds.
//
// Periodic saves (the autosave) use saveInBackground: the text is made on the calling thread,
// skipped when it is what the file already holds, and written by one writer thread, so the
// frame never waits for the disk. Writes happen in order and never two at once; a newer text
// supersedes one still waiting; flush() (also called by save() and on close) waits until the
// last one is on the disk. Use the store itself from the main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/prefs/file_store.h"

namespace engine {

class Preferences {
public:
    static constexpr const char* kFileName = "prefs.json";
    static constexpr int kReadAttempts = 3;
    static constexpr int kKeptAside = 5;
    using Value = std::variant<int, float, std::string>;

    // Loads `folder`/prefs.json through `store` (the folder must exist). Every file access,
    // also the writer thread's, goes through `store`.
    Preferences(std::shared_ptr<FileStore> store, std::filesystem::path folder);
    // Saves unsaved changes.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The instance game code uses, opened at start-up with openShared; throws
    // std::logic_error before that.
    static Preferences& shared();
    static bool hasShared();
    // Opens the shared instance on `folder` (saving and replacing one already open).
    static Preferences& openShared(std::shared_ptr<FileStore> store, std::filesystem::path folder);
    // Saves and closes the shared instance (end of the run).
    static void closeShared();

    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    // Setting a key replaces whatever it held, whatever its type.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes the file now when there are unsaved changes, after any background write has
    // finished. False (and logged) when writing failed; the changes stay unsaved and the
    // previous file is untouched.
    bool save();
    bool hasUnsavedChanges() const { return dirty_; }

    // Why the file that is there could not be read (empty when it was, or when there was
    // none). While set, nothing is written over the file.
    const std::string& readProblem() const { return readProblem_; }
    // Why the last write failed; empty once one has succeeded (and before any).
    const std::string& saveProblem() const { return saveProblem_; }

    // Writes `text` to a file beside the preferences named after the preferences file,
    // `label` and the time (kept byte for byte), then removes all but the newest kKeptAside
    // with that label. Returns the file, or an empty path when it could not be written.
    std::filesystem::path keepAside(std::string_view label, const std::string& text);

    // Hands the current values to the writer thread and returns at once. `done(written)`, when
    // given, is called on this thread from a later deliverFinished() or flush() (or at once
    // when the text is what the file already holds: nothing is written then). A failed write
    // is logged and leaves the changes unsaved, so the next save tries again.
    void saveInBackground(std::function<void(bool written)> done = {});
    // Calls the `done` of background writes that have finished; never waits.
    void deliverFinished();
    // Waits until every background write handed over has reached the disk (or failed), then
    // delivers their outcomes.
    void flush();
    // Files written so far (background and direct), for tests and measurements.
    int writesDone() const;
    // Saves asked for so far (background and direct, also those that found nothing to
    // write), and whether the writer thread has a write waiting or under way: for frame
    // timings that tell the autosave's frames from the others.
    int savesRequested() const { return savesRequested_; }
    bool writing() const;

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path file() const { return folder_ / kFileName; }

    FileStore& store() const { return *store_; }

    // Test hook, handed to every FileStore::replace: called with the temporary file once it
    // is written and synced, just before it replaces the real file. Throwing from it abandons
    // the save as a failed write would; ending the process from it is a crash at the worst
    // moment.
    void setBeforeReplaceHook(FileStore::BeforeReplace hook) { beforeReplace_ = std::move(hook); }

    // Every stored value by key (for state dumps).
    const std::map<std::string, Value, std::less<>>& values() const { return values_; }

private:
    struct Writer;
    std::string text() const;
    void load();
    std::filesystem::path asideName(std::string_view label) const;
    void pruneAside(std::string_view label);
    // Records the outcome of a write and logs a failure once per reason.
    void noteWrite(const std::string& error);
    template <class T> const T* find(std::string_view key) const;
    void set(std::string_view key, Value v);

    std::shared_ptr<FileStore> store_;
    std::filesystem::path folder_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    int savesRequested_ = 0;
    std::string readProblem_;
    std::string saveProblem_;
    FileStore::BeforeReplace beforeReplace_;
    std::unique_ptr<Writer> writer_; // started by the first background save
};

} // namespace engine
