#include "engine/prefs/preferences.h"

#include <climits>
#include <cmath>
#include <condition_variable>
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

bool floatFromJson(const json& j, float& out) {
    if (j.is_number()) {
        out = j.get<float>();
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

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Reads the file's text into the map; empty string on success, otherwise why it is unreadable.
std::string parseText(const std::string& text,
                      std::map<std::string, std::variant<int, float, std::string>, std::less<>>& out) {
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return "it is not valid JSON";
    if (!doc.is_object()) return "it is not a JSON object";

    auto section = [&](const char* name, auto&& take) -> std::string {
        auto it = doc.find(name);
        if (it == doc.end()) return {};
        if (!it->is_object()) return std::string("\"") + name + "\" is not an object";
        for (auto& [key, value] : it->items()) {
            if (out.contains(key)) return "key \"" + key + "\" appears under two types";
            if (!take(key, value)) return std::string("\"") + name + "\" has a bad value for \"" + key + "\"";
        }
        return {};
    };
    std::string why = section(kInts, [&](const std::string& key, const json& v) {
        if (!v.is_number_integer()) return false;
        if (v.is_number_unsigned() ? v.get<std::uint64_t>() > std::uint64_t(INT_MAX)
                                   : (v.get<std::int64_t>() < INT_MIN || v.get<std::int64_t>() > INT_MAX))
            return false;
        out.emplace(key, v.get<int>());
        return true;
    });
    if (why.empty())
        why = section(kFloats, [&](const std::string& key, const json& v) {
            float f = 0;
            if (!floatFromJson(v, f)) return false;
            out.emplace(key, f);
            return true;
        });
    if (why.empty())
        why = section(kStrings, [&](const std::string& key, const json& v) {
            if (!v.is_string()) return false;
            out.emplace(key, v.get<std::string>());
            return true;
        });
    return why;
}

std::unique_ptr<Preferences>& sharedSlot() {
    static std::unique_ptr<Preferences> slot;
    return slot;
}

} // namespace

// The writer thread and what it shares with the store, all under `m`.
struct Preferences::Writer {
    using Done = std::vector<std::function<void(bool)>>;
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
    ~Writer() {
        {
            std::lock_guard lock(m);
            stop = true;
        }
        wake.notify_one();
        if (thread.joinable()) thread.join();
    }

    void run() {
        std::unique_lock lock(m);
        for (;;) {
            // A job handed over before the stop is still written.
            wake.wait(lock, [&] { return stop || pending; });
            if (!pending) return;
            Job job = std::move(*pending);
            pending.reset();
            busy = true;
            inFlight = job.bytes;
            inFlightDone = std::move(job.done);
            lock.unlock();
            std::string error = store->replace(file, job.bytes, job.beforeReplace);
            lock.lock();
            if (error.empty()) {
                onDisk = std::move(job.bytes);
                ++writes;
            }
            finished.push_back({std::move(error), std::move(inFlightDone)});
            inFlightDone.clear();
            inFlight.clear();
            busy = false;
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
    std::optional<std::string> onDisk; // the text the file holds, when known
    std::vector<Finished> finished;    // outcomes not yet delivered
    int writes = 0;
    bool stop = false;
    std::thread thread;
};

Preferences::Preferences(std::shared_ptr<FileStore> store, fs::path folder)
    : store_(std::move(store)), folder_(std::move(folder)) {
    if (!store_) throw std::invalid_argument("Preferences: no file store");
    writer_ = std::make_unique<Writer>(store_, file());
    load();
}

Preferences::~Preferences() {
    try {
        // A background write that failed leaves its changes unsaved: they are written here,
        // after the writer is idle, so this is the last text on the disk.
        flush();
        if (dirty_) save();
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

void Preferences::saveInBackground(std::function<void(bool)> done) {
    ++savesRequested_;
    Writer& w = *writer_;
    std::string bytes = text();
    std::function<void(bool)> doneNow; // the disk already holds this text
    {
        std::lock_guard lock(w.m);
        if (w.pending) {
            w.pending->bytes = std::move(bytes);
            w.pending->beforeReplace = beforeReplace_;
            if (done) w.pending->done.push_back(std::move(done));
        } else if (w.busy && w.inFlight == bytes) {
            if (done) w.inFlightDone.push_back(std::move(done));
        } else if (!w.busy && w.onDisk == bytes) {
            doneNow = std::move(done);
        } else {
            w.pending = Writer::Job{std::move(bytes), beforeReplace_, {}};
            if (done) w.pending->done.push_back(std::move(done));
            if (!w.thread.joinable()) w.thread = std::thread([&w] { w.run(); });
        }
    }
    w.wake.notify_one();
    dirty_ = false;
    if (doneNow) doneNow(true);
}

void Preferences::deliverFinished() {
    std::vector<Writer::Finished> finished;
    {
        std::lock_guard lock(writer_->m);
        finished.swap(writer_->finished);
    }
    for (auto& f : finished) {
        if (!f.error.empty()) {
            log::error("preferences: could not save " + file().string() + ": " + f.error);
            dirty_ = true; // the next save tries again
        }
        for (auto& done : f.done)
            done(f.error.empty());
    }
}

void Preferences::flush() {
    {
        std::unique_lock lock(writer_->m);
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
    if (read.status == FileRead::Status::Missing) return;
    decltype(values_) loaded;
    std::string why = read.status == FileRead::Status::Unreadable ? read.error : parseText(read.text, loaded);
    if (!why.empty()) {
        keepAside(why);
        return;
    }
    values_ = std::move(loaded);
    writer_->onDisk = text(); // no thread runs yet
}

void Preferences::keepAside(const std::string& reason) {
    const fs::path path = file();
    const std::string base = path.string() + ".unreadable-" + timestamp();
    fs::path aside = base;
    for (int n = 2; store_->exists(aside); ++n)
        aside = base + "-" + std::to_string(n);
    if (std::string error = store_->rename(path, aside); !error.empty()) {
        log::error("preferences: " + path.string() + " is unreadable (" + reason +
                   ") and could not be kept aside (" + error +
                   "); starting with empty preferences, the next save replaces it");
        return;
    }
    log::warning("preferences: " + path.string() + " is unreadable (" + reason + "); kept it aside as " +
                 aside.string() + " and started with empty preferences");
}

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

bool Preferences::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Preferences::deleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

std::string Preferences::text() const {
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
    flush();
    if (!dirty_) return true;
    std::string bytes = text();
    {
        std::lock_guard lock(writer_->m);
        if (writer_->onDisk == bytes) {
            dirty_ = false;
            return true;
        }
    }
    if (std::string error = store_->replace(file(), bytes, beforeReplace_); !error.empty()) {
        log::error("preferences: could not save " + file().string() + ": " + error);
        return false;
    }
    {
        std::lock_guard lock(writer_->m);
        writer_->onDisk = std::move(bytes);
        ++writer_->writes;
    }
    dirty_ = false;
    return true;
}

} // namespace engine
