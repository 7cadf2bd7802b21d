/*
 * Keeps typed values in a map and turns them to and from one JSON text. The constructor loads the
 * file; after that the setters only change the map and raise dirty_. A save renders the whole map
 * with text() and either writes it on the calling thread or hands it to a writer thread that
 * starts with the first such request. The two threads share the state in Writer under its mutex,
 * and outcomes wait there until deliverFinished() or flush() reports them on the calling thread. A
 * non-empty readProblem_ blocks both ways of saving.
 */
#include "engine/prefs/preferences.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// One object per type, so an int never reads back as a float:
//   { "version": 1, "ints": {...}, "floats": {...}, "strings": {...} }
constexpr const char* kInts = "ints";
constexpr const char* kFloats = "floats";
constexpr const char* kStrings = "strings";

// JSON has no NaN or infinities (they would be written as null and make the whole file
// unreadable next time), so those few values are written as strings.
json floatToJson(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    return f;
}

// Reverses floatToJson(). On false, `out` is left as it was and the caller reports the entry as
// bad.
bool floatFromJson(const json& j, float& out) {
    if (j.is_number()) {
        // A number past a float's range would silently read as an infinity.
        const double d = j.get<double>();
        // Compared as a double, before the cast: 1e39 is above the float limit of about 3.4e38 and
        // is refused, while 1e-50 passes and becomes 0.
        if (std::abs(d) > double(std::numeric_limits<float>::max())) return false;
        out = static_cast<float>(d);
        return true;
    }
    if (!j.is_string()) return false;
    const auto& s = j.get_ref<const std::string&>();
    if (s == "nan")
        out = std::numeric_limits<float>::quiet_NaN();
    else if (s == "inf")
        out = std::numeric_limits<float>::infinity();
    else if (s == "-inf")
        out = -std::numeric_limits<float>::infinity();
    else
        return false;
    return true;
}

// Local time to the second, as eight digits, a hyphen and six digits. asideOrder() relies on these
// 15 characters, and asideName() adds a number when two files share a second.
std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// JSON numbers too large for a double stop the JSON reader altogether ("1e400", a 400-digit
// integer). They are turned into null first, so they cost only their own entry.
std::string withHugeNumbersAsNull(const std::string& text) {
    // Digits inside quotes are text, not numbers, so the scan tracks whether it is within a string
    // and copies strings unchanged.
    std::string out;
    bool inString = false;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (inString) {
            out += c;
            // The character after a backslash is copied with it, so an escaped quote does not end
            // the string.
            if (c == '\\' && i + 1 < text.size())
                out += text[++i];
            else if (c == '"')
                inString = false;
            ++i;
            continue;
        }
        if (c == '"') inString = true;
        if (c != '-' && (c < '0' || c > '9')) {
            out += c;
            ++i;
            continue;
        }
        size_t end = i;
        // strchr also finds the terminating zero of its list, so a zero byte in the text has to be
        // excluded separately.
        while (end < text.size() && std::strchr("0123456789+-.eE", text[end]) && text[end] != '\0')
            ++end;
        const std::string token = text.substr(i, end - i);
        char* parsedTo = nullptr;
        const double value = std::strtod(token.c_str(), &parsedTo);
        // Only a token that strtod consumes whole and that overflows is replaced: 1e400 becomes
        // null, while 12 and a malformed 1-2 are copied for the JSON parser to judge.
        out += parsedTo == token.c_str() + token.size() && std::isinf(value) ? "null" : token;
        i = end;
    }
    return out;
}

// When `unreadable` is set, parsing stopped before any entry was taken: `problems` is empty and
// the output map is untouched.
struct Parsed {
    std::string unreadable;            // why the whole file is unreadable; empty when it is not
    std::vector<std::string> problems; // entries left out
};

// Reads the file's text into the map, entry by entry.
Parsed parseText(const std::string& text,
                 std::map<std::string, std::variant<int, float, std::string>, std::less<>>& out) {
    Parsed parsed;
    // With exceptions off, a syntax error comes back as a discarded value, tested next.
    json doc = json::parse(withHugeNumbersAsNull(text), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        parsed.unreadable = "it is not valid JSON";
        return parsed;
    }
    if (!doc.is_object()) {
        parsed.unreadable = "it is not a JSON object";
        return parsed;
    }
    auto& problems = parsed.problems;
    // Walks one section and lets `take` store each entry or refuse it with false. An absent
    // section is no problem. Sections run in the order ints, floats, strings, so a key under both
    // ints and floats keeps its int; if that int was refused, the key is not in `out` yet and the
    // float can still be taken.
    auto section = [&](const char* name, const char* kind, auto&& take) {
        auto it = doc.find(name);
        if (it == doc.end()) return;
        if (!it->is_object()) {
            problems.push_back(std::string("\"") + name + "\" is not an object");
            return;
        }
        for (auto& [key, value] : it->items()) {
            if (out.contains(key))
                problems.push_back("\"" + key + "\" appears under two types; the first is kept");
            else if (!take(key, value))
                problems.push_back("\"" + key + "\" under \"" + name + "\" is not " + kind);
        }
    };
    section(kInts, "a whole number in range", [&](const std::string& key, const json& v) {
        // Written with a fraction, even 2.0 is a float to the JSON library and is refused here.
        if (!v.is_number_integer()) return false;
        // Each value is compared in the type it is stored as, before narrowing: 3000000000 is
        // unsigned and exceeds INT_MAX, -3000000000 is signed and falls below INT_MIN. Reading
        // either as int first would hide the overflow.
        if (v.is_number_unsigned() ? v.get<std::uint64_t>() > std::uint64_t(INT_MAX)
                                   : (v.get<std::int64_t>() < INT_MIN || v.get<std::int64_t>() > INT_MAX))
            return false;
        out.emplace(key, v.get<int>());
        return true;
    });
    section(kFloats, "a number", [&](const std::string& key, const json& v) {
        float f = 0;
        if (!floatFromJson(v, f)) return false;
        out.emplace(key, f);
        return true;
    });
    section(kStrings, "a text", [&](const std::string& key, const json& v) {
        if (!v.is_string()) return false;
        out.emplace(key, v.get<std::string>());
        return true;
    });
    return parsed;
}

// The number after a kept-aside file's label: its time stamp with its "-N" as a number, so
// the newest sorts last ("...-10" after "...-9").
std::pair<std::string, int> asideOrder(std::string_view suffix) {
    // "YYYYmmdd-HHMMSS" or "YYYYmmdd-HHMMSS-N"
    constexpr size_t kStamp = 15;
    std::string stamp(suffix.substr(0, kStamp));
    // A bare stamp counts as 1 because asideName() gives the second file of that second the number
    // 2.
    int n = 1;
    if (suffix.size() > kStamp + 1) n = std::atoi(std::string(suffix.substr(kStamp + 1)).c_str());
    return {stamp, n};
}

std::unique_ptr<Preferences>& sharedSlot() {
    // Created on the first call. A store still open when the process exits normally is destroyed
    // with the other statics, and its destructor saves then.
    static std::unique_ptr<Preferences> slot;
    return slot;
}

} // namespace

// The writer thread and what it shares with the store, all under `m`.
struct Preferences::Writer {
    using Done = std::vector<std::function<void(bool)>>;
    // One job can answer several save requests, hence a list of callbacks.
    struct Job {
        std::string bytes;
        std::function<void(const fs::path&)> beforeReplace;
        Done done;
    };
    struct Finished {
        std::string error; // empty when written
        Done done;
    };

    Writer(std::shared_ptr<FileStore> s, fs::path f) : store(std::move(s)), file(std::move(f)) {}
    // The lock is released before the join, since run() needs it to finish. The thread exists only
    // if a background save was ever queued.
    ~Writer() {
        {
            std::lock_guard lock(m);
            stop = true;
        }
        wake.notify_one();
        if (thread.joinable()) thread.join();
    }

    // Loop of the writer thread. It holds the mutex except while the store is writing, so the main
    // thread can queue newer text without waiting for the disk.
    void run() {
        std::unique_lock lock(m);
        for (;;) {
            // A job handed over before the stop is still written.
            wake.wait(lock, [&] { return stop || pending; });
            if (!pending) return;
            Job job = std::move(*pending);
            pending.reset();
            busy = true;
            // The text and callbacks move to where saveInBackground() can see them, so a request
            // for the same text can join this write.
            inFlight = job.bytes;
            inFlightDone = std::move(job.done);
            lock.unlock();
            std::string error = store->replace(file, job.bytes, job.beforeReplace);
            lock.lock();
            // On failure onDisk keeps the earlier text, as a failed replace leaves the previous
            // file in place.
            if (error.empty()) {
                onDisk = std::move(job.bytes);
                ++writes;
            }
            // The callbacks are taken only now, under the lock again, because more may have been
            // added during the write.
            finished.push_back({std::move(error), std::move(inFlightDone)});
            inFlightDone.clear();
            inFlight.clear();
            busy = false;
            // With newer text already waiting the writer is not idle yet, so flush() sleeps on
            // until that is written too.
            if (!pending) idle.notify_all();
        }
    }

    const std::shared_ptr<FileStore> store;
    const fs::path file;
    std::mutex m;
    std::condition_variable wake, idle;
    std::optional<Job> pending; // the newest text waiting; a newer one replaces it
    bool busy = false;          // a job is being written
    std::string inFlight;       // its text
    Done inFlightDone;
    // While empty it equals no text, so a save that compares against it goes on to write.
    std::optional<std::string> onDisk; // the text the file holds, when known
    std::vector<Finished> finished;    // outcomes not yet delivered
    int writes = 0;
    bool stop = false;
    std::thread thread;
};

Preferences::Preferences(std::shared_ptr<FileStore> store, fs::path folder)
    : store_(std::move(store)), folder_(std::move(folder)) {
    if (!store_) throw std::invalid_argument("Preferences: no file store");
    // Must come before load(), which may record the loaded text in the writer.
    writer_ = std::make_unique<Writer>(store_, file());
    load();
}

Preferences::~Preferences() {
    // An exception that left a destructor would end the program, so it is caught and logged.
    try {
        // A background write that failed leaves its changes unsaved: they are written here,
        // after the writer is idle, so this is the last text on the disk.
        flush();
        if (dirty_ && readProblem_.empty()) save();
    } catch (const std::exception& e) {
        log::error(std::string("preferences: saving on close failed: ") + e.what());
    }
}

int Preferences::writesDone() const {
    std::lock_guard lock(writer_->m);
    return writer_->writes;
}

bool Preferences::writing() const {
    std::lock_guard lock(writer_->m);
    return writer_->pending || writer_->busy;
}

// Every request ends in one of five ways: refused, merged into the waiting job, joined to the
// write under way, answered at once, or queued as a new job.
void Preferences::saveInBackground(std::function<void(bool)> done) {
    ++savesRequested_;
    if (!readProblem_.empty()) {
        if (done) done(false);
        return;
    }
    Writer& w = *writer_;
    std::string bytes = text();
    // Called after the lock is released: a callback that asks writing() or saves again would
    // otherwise lock the same mutex twice.
    std::function<void(bool)> doneNow; // the disk already holds this text
    {
        std::lock_guard lock(w.m);
        if (w.pending) {
            // The waiting job keeps its callbacks and gets the newer text. With A being written
            // and B waiting, a request for C replaces B, and the callbacks of both B and C hear
            // how C went.
            w.pending->bytes = std::move(bytes);
            w.pending->beforeReplace = beforeReplace_;
            if (done) w.pending->done.push_back(std::move(done));
        } else if (w.busy && w.inFlight == bytes) {
            if (done) w.inFlightDone.push_back(std::move(done));
        } else if (!w.busy && w.onDisk == bytes) {
            // Reached only when no write is under way, since during one onDisk is about to change.
            doneNow = std::move(done);
        } else {
            w.pending = Writer::Job{std::move(bytes), beforeReplace_, {}};
            if (done) w.pending->done.push_back(std::move(done));
            // Capturing `w` by reference holds because the Writer's destructor joins the thread.
            // The new thread blocks on the mutex until this scope ends.
            if (!w.thread.joinable()) w.thread = std::thread([&w] { w.run(); });
        }
    }
    w.wake.notify_one();
    // Cleared at hand-over, not on completion, so changes made during the write count as new.
    // deliverFinished() raises it again if the write fails.
    dirty_ = false;
    if (doneNow) doneNow(true);
}

void Preferences::deliverFinished() {
    std::vector<Writer::Finished> finished;
    {
        // The outcomes are swapped out first, so callbacks run without the lock and may start
        // another save.
        std::lock_guard lock(writer_->m);
        finished.swap(writer_->finished);
    }
    for (auto& f : finished) {
        noteWrite(f.error);
        // Raised before the callbacks run, so they see it. If a later write has already succeeded,
        // the next save() finds its text on the disk and just clears the flag.
        if (!f.error.empty()) dirty_ = true; // the next save tries again
        for (auto& done : f.done)
            done(f.error.empty());
    }
}

void Preferences::flush() {
    {
        std::unique_lock lock(writer_->m);
        // The condition is tested before sleeping, so this returns at once when nothing is queued,
        // even if the thread was never started.
        writer_->idle.wait(lock, [&] { return !writer_->pending && !writer_->busy; });
    }
    deliverFinished();
}

Preferences& Preferences::shared() {
    auto& slot = sharedSlot();
    if (!slot) throw std::logic_error("Preferences::shared() used before Preferences::openShared()");
    return *slot;
}

bool Preferences::hasShared() {
    return sharedSlot() != nullptr;
}

Preferences& Preferences::openShared(std::shared_ptr<FileStore> store, fs::path folder) {
    auto& slot = sharedSlot();
    slot.reset(); // saves the one open before, before the new one reads (maybe the same file)
    // If construction throws, as it does for a null store, the slot stays empty and hasShared() is
    // false.
    slot = std::make_unique<Preferences>(std::move(store), std::move(folder));
    return *slot;
}

void Preferences::closeShared() {
    sharedSlot().reset();
}

void Preferences::load() {
    const fs::path path = file();
    // What a save that was interrupted left behind; the real file is still whole.
    store_->removeLeftovers(path);
    FileRead read = store_->read(path);
    // One read plus up to kReadAttempts - 1 more: with 3 attempts, the waits get 1 and then 2. A
    // missing file is not retried.
    for (int attempt = 1; read.status == FileRead::Status::Unreadable && attempt < kReadAttempts; ++attempt) {
        store_->waitBeforeRetry(attempt);
        read = store_->read(path);
    }
    // readProblem_ stays empty, so a later save may create the file.
    if (read.status == FileRead::Status::Missing) return;
    if (read.status == FileRead::Status::Unreadable) {
        readProblem_ = path.string() + " cannot be read: " + read.error;
        log::error("preferences: " + readProblem_ + " (tried " + std::to_string(kReadAttempts) +
                   " times); nothing will be written over it");
        return;
    }
    decltype(values_) loaded;
    Parsed parsed = parseText(read.text, loaded);
    if (!parsed.unreadable.empty()) {
        // Nothing in it can be read: the file itself is kept, under another name.
        const fs::path aside = asideName("unreadable");
        if (std::string error = store_->rename(path, aside); !error.empty()) {
            log::error("preferences: " + path.string() + " is unreadable (" + parsed.unreadable +
                       ") and could not be kept aside (" + error +
                       "); starting with empty preferences, the next save replaces it");
            return;
        }
        pruneAside("unreadable");
        log::warning("preferences: " + path.string() + " is unreadable (" + parsed.unreadable +
                     "); kept it aside as " + aside.string() + " and started with empty preferences");
        return;
    }
    values_ = std::move(loaded);
    if (parsed.problems.empty()) {
        // Records the text this class would write, not the bytes read, so a file that differs only
        // in spacing is not rewritten by a save without changes.
        writer_->onDisk = text(); // no thread runs yet
        return;
    }
    // onDisk stays unset here, so the next background save writes the remaining values even if
    // none changed; save() waits for a change.
    const fs::path aside = keepAside("bad-entries", read.text);
    std::string line = "preferences: " + path.string() + " has " + std::to_string(parsed.problems.size()) +
                       (parsed.problems.size() == 1 ? " entry" : " entries") +
                       " that cannot be read, which start from their defaults (";
    // With five problems, three are named and the line ends with "and 2 more".
    constexpr size_t kShown = 3;
    for (size_t i = 0; i < parsed.problems.size() && i < kShown; ++i)
        line += (i ? "; " : "") + parsed.problems[i];
    if (parsed.problems.size() > kShown)
        line += "; and " + std::to_string(parsed.problems.size() - kShown) + " more";
    line += "); the rest is loaded";
    line += aside.empty() ? "" : " and the file is kept as " + aside.string();
    log::warning(line);
}

fs::path Preferences::asideName(std::string_view label) const {
    // Numbered after the last one of this second, never into a gap that pruning left, so the
    // newest is always the one that sorts last.
    const std::string base = std::string(kFileName) + "." + std::string(label) + "-" + timestamp();
    // Finds the highest number used this second, the bare name counting as 1. If pruning left only
    // -2 and -3, the result is 3 and the new name ends in -4.
    int last = 0;
    for (auto& name : store_->list(folder_)) {
        if (name == base)
            last = std::max(last, 1);
        else if (name.starts_with(base + "-"))
            last = std::max(last, std::atoi(name.c_str() + base.size() + 1));
    }
    return folder_ / (last == 0 ? base : base + "-" + std::to_string(last + 1));
}

void Preferences::pruneAside(std::string_view label) {
    const std::string prefix = std::string(kFileName) + "." + std::string(label) + "-";
    std::vector<std::pair<std::pair<std::string, int>, std::string>> kept;
    // A store's temporary carries the name of its target plus ".tmp-", so it matches the prefix
    // too and must not count as a kept file.
    for (auto& name : store_->list(folder_))
        if (name.starts_with(prefix) && name.find(".tmp-") == std::string::npos)
            kept.push_back({asideOrder(std::string_view(name).substr(prefix.size())), name});
    if (kept.size() <= size_t(kKeptAside)) return;
    std::sort(kept.begin(), kept.end());
    // Sorted oldest first, so with 7 files and 5 to keep, i + 5 < 7 holds for 0 and 1 and the two
    // oldest go.
    for (size_t i = 0; i + kKeptAside < kept.size(); ++i)
        store_->remove(folder_ / kept[i].second);
}

fs::path Preferences::keepAside(std::string_view label, const std::string& text) {
    const fs::path aside = asideName(label);
    if (std::string error = store_->replace(aside, text); !error.empty()) {
        log::error("preferences: could not keep a copy as " + aside.string() + ": " + error);
        return {};
    }
    // Pruned only after the new copy is written, so a failed write costs no older copy.
    pruneAside(label);
    return aside;
}

// Failures "full", "full", "denied" log two lines, and the success after them logs one that saving
// works again.
void Preferences::noteWrite(const std::string& error) {
    if (error.empty()) {
        if (!saveProblem_.empty()) log::info("preferences: saving " + file().string() + " works again");
        saveProblem_.clear();
        return;
    }
    // One line per reason: a full disk fails every save until it is freed.
    if (error != saveProblem_)
        log::error("preferences: could not save " + file().string() + ": " + error +
                   " (said once; the game keeps trying)");
    saveProblem_ = error;
}

// Null both for a missing key and for one holding another type, which is how the getters fall back
// to their default. The map's transparent comparison looks up a string_view without building a
// string.
template <class T> const T* Preferences::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int Preferences::getInt(std::string_view key, int defaultValue) const {
    const int* v = find<int>(key);
    return v ? *v : defaultValue;
}

float Preferences::getFloat(std::string_view key, float defaultValue) const {
    const float* v = find<float>(key);
    return v ? *v : defaultValue;
}

std::string Preferences::getString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void Preferences::set(std::string_view key, Value v) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(v));
    } else {
        // Variants are equal only when type and value both match, so int 1 over float 1 is a
        // change. NaN never equals itself: setting it again raises dirty_, but the text comes out
        // the same and save() then writes nothing.
        if (it->second == v) return;
        it->second = std::move(v);
    }
    dirty_ = true;
}

void Preferences::setInt(std::string_view key, int value) {
    set(key, value);
}

void Preferences::setFloat(std::string_view key, float value) {
    set(key, value);
}

void Preferences::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

// True whatever the type, so getInt() may still give its default for a key that exists.
bool Preferences::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

// The file is not removed: the next save writes it with three empty sections.
void Preferences::deleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

std::string Preferences::text() const {
    // Map and JSON objects both sort by key, so equal values give equal bytes whatever order they
    // were set in. The comparisons with onDisk and inFlight depend on that.
    json doc = {
        {"version", 1}, {kInts, json::object()}, {kFloats, json::object()}, {kStrings, json::object()}};
    for (auto& [key, value] : values_) {
        if (auto* i = std::get_if<int>(&value))
            doc[kInts][key] = *i;
        else if (auto* f = std::get_if<float>(&value))
            doc[kFloats][key] = floatToJson(*f);
        else
            doc[kStrings][key] = std::get<std::string>(value);
    }
    // Bytes that are not UTF-8 cannot go into JSON; they are replaced rather than failing
    // the whole save.
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool Preferences::save() {
    ++savesRequested_;
    // Comes before the dirty_ test, because delivering a failed background write raises that flag
    // again.
    flush();
    if (!readProblem_.empty()) return false;
    if (!dirty_) return true;
    std::string bytes = text();
    {
        std::lock_guard lock(writer_->m);
        // Changes can cancel out: a value set from 1 to 2 and back to 1 leaves dirty_ raised with
        // nothing to write.
        if (writer_->onDisk == bytes) {
            dirty_ = false;
            return true;
        }
    }
    const std::string error = store_->replace(file(), bytes, beforeReplace_);
    noteWrite(error);
    // dirty_ is still set here, so the next save tries again.
    if (!error.empty()) return false;
    {
        std::lock_guard lock(writer_->m);
        // Kept in step with direct writes too, so a following background save can recognise the
        // same text.
        writer_->onDisk = std::move(bytes);
        ++writer_->writes;
    }
    dirty_ = false;
    return true;
}

} // namespace engine
