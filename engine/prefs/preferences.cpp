#include "engine/prefs/preferences.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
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
constexpr const char* kTempInfix = ".tmp-";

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
        p += n;
        left -= size_t(n);
    }
    return true;
}

// Reads `file` into the map; empty string on success, otherwise why it is unreadable.
std::string parseFile(const fs::path& file,
                      std::map<std::string, std::variant<int, float, std::string>, std::less<>>& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "it cannot be opened";
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) return "it cannot be read";
    json doc = json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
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

    explicit Writer(fs::path f) : folder(std::move(f)) {}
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
            std::string error = writeFile(folder, job.bytes, job.beforeReplace);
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

    const fs::path folder;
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

Preferences::Preferences(fs::path folder)
    : folder_(std::move(folder)), writer_(std::make_unique<Writer>(folder_)) {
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

void Preferences::saveInBackground(std::function<void(bool)> done) {
    Writer& w = *writer_;
    std::string bytes = text();
    bool unchanged = false;
    {
        std::lock_guard lock(w.m);
        if (w.pending) {
            w.pending->bytes = std::move(bytes);
            w.pending->beforeReplace = beforeReplace_;
            if (done) w.pending->done.push_back(std::move(done));
        } else if (w.busy && w.inFlight == bytes) {
            if (done) w.inFlightDone.push_back(std::move(done));
        } else if (!w.busy && w.onDisk == bytes) {
            unchanged = true;
        } else {
            w.pending = Writer::Job{std::move(bytes), beforeReplace_, {}};
            if (done) w.pending->done.push_back(std::move(done));
            if (!w.thread.joinable()) w.thread = std::thread([&w] { w.run(); });
        }
    }
    w.wake.notify_one();
    dirty_ = false;
    if (unchanged && done) done(true);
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

Preferences& Preferences::openShared(fs::path folder) {
    auto& slot = sharedSlot();
    slot.reset(); // saves the one open before, before the new one reads (maybe the same file)
    slot = std::make_unique<Preferences>(std::move(folder));
    return *slot;
}

void Preferences::closeShared() {
    sharedSlot().reset();
}

void Preferences::load() {
    const fs::path path = file();
    std::error_code ec;
    // Temporary files left by a save that was interrupted; the real file is still whole.
    for (auto it = fs::directory_iterator(folder_, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(std::string(kFileName) + kTempInfix)) {
            std::error_code rm;
            fs::remove(it->path(), rm);
        }
    }
    if (!fs::exists(path, ec)) return;
    decltype(values_) loaded;
    std::string why = parseFile(path, loaded);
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
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = base + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) {
        log::error("preferences: " + path.string() + " is unreadable (" + reason +
                   ") and could not be kept aside (" + ec.message() +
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
    if (std::string error = writeFile(folder_, bytes, beforeReplace_); !error.empty()) {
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

std::string Preferences::writeFile(const fs::path& folder, const std::string& bytes,
                                   const std::function<void(const fs::path&)>& beforeReplace) {
    const fs::path target = folder / kFileName;
    std::string name = target.string() + kTempInfix + "XXXXXX";
    std::vector<char> temp(name.begin(), name.end());
    temp.push_back('\0');
    auto fail = [&](std::string what, bool removeTemp) {
        if (removeTemp) ::unlink(temp.data());
        return what;
    };

    int fd = ::mkstemp(temp.data());
    if (fd < 0) return fail("cannot create a temporary file (" + errnoText() + ")", false);
    if (!writeAll(fd, bytes)) {
        std::string e = errnoText();
        ::close(fd);
        return fail("writing failed (" + e + ")", true);
    }
    if (::fsync(fd) != 0) {
        std::string e = errnoText();
        ::close(fd);
        return fail("syncing failed (" + e + ")", true);
    }
    if (::close(fd) != 0) return fail("closing failed (" + errnoText() + ")", true);
    if (beforeReplace) {
        try {
            beforeReplace(fs::path(temp.data()));
        } catch (const std::exception& e) {
            return fail(std::string("interrupted (") + e.what() + ")", true);
        }
    }
    if (::rename(temp.data(), target.c_str()) != 0)
        return fail("replacing failed (" + errnoText() + ")", true);
    // Make the rename itself durable.
    if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

} // namespace engine
