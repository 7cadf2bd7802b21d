#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine::log {

namespace {
Level g_level = Level::Info;
// Innermost capture first; each links to the one alive before it.
Capture* g_capture = nullptr;
// Lines may come from helper threads (a test server, a worker); keep records and output whole.
std::mutex g_mutex;

const char* tag(Level l) {
    switch (l) {
    case Level::Debug:
        return "debug";
    case Level::Info:
        return "info";
    case Level::Warning:
        return "warning";
    case Level::Error:
        return "error";
    case Level::Off:
        break;
    }
    return "";
}
} // namespace

void setLevel(Level l) {
    std::lock_guard lock(g_mutex);
    g_level = l;
}
Level level() {
    std::lock_guard lock(g_mutex);
    return g_level;
}

bool parseLevel(std::string_view t, Level& out) {
    if (t == "debug")
        out = Level::Debug;
    else if (t == "info")
        out = Level::Info;
    else if (t == "warning" || t == "warn")
        out = Level::Warning;
    else if (t == "error")
        out = Level::Error;
    else if (t == "off")
        out = Level::Off;
    else
        return false;
    return true;
}

void write(Level l, std::string_view message) {
    // "Off" is a threshold, not a level a line can have.
    if (l == Level::Off) return;
    std::lock_guard lock(g_mutex);
    bool silenced = false;
    for (Capture* c = g_capture; c; c = c->previous_) {
        if (l < c->minimum_) continue;
        c->lines_.emplace_back(message);
        c->levels_.push_back(l);
        silenced = silenced || c->silent_;
    }
    if (!silenced && l >= g_level) {
        std::fprintf(stderr, "[%s] ", tag(l));
        std::fwrite(message.data(), 1, message.size(), stderr);
        std::fputc('\n', stderr);
    }
}

Capture::Capture(Level minimum, bool silent) : minimum_(minimum), silent_(silent) {
    std::lock_guard lock(g_mutex);
    previousLevel_ = g_level;
    previous_ = g_capture;
    g_capture = this;
}

Capture::~Capture() {
    std::lock_guard lock(g_mutex);
    // Unlink wherever it sits, so ending captures out of order leaves no dangling link.
    for (Capture** link = &g_capture; *link; link = &(*link)->previous_) {
        if (*link == this) {
            *link = previous_;
            break;
        }
    }
    g_level = previousLevel_;
}

bool Capture::contains(std::string_view f) const {
    return count(f) > 0;
}

size_t Capture::count(std::string_view f) const {
    size_t n = 0;
    for (auto& l : lines_)
        if (l.find(f) != std::string::npos) ++n;
    return n;
}

} // namespace engine::log
