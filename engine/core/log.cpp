#include "engine/core/log.h"

#include <cstdio>

namespace engine::log {

namespace {
Level g_level = Level::Info;
Capture* g_capture = nullptr;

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
    g_level = l;
}
Level level() {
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
    bool printed = false;
    if (g_capture && l >= g_capture->minimum_) {
        g_capture->lines_.emplace_back(message);
        printed = g_capture->silent_;
    }
    if (!printed && l >= g_level && l != Level::Off) {
        std::fprintf(stderr, "[%s] %.*s\n", tag(l), int(message.size()), message.data());
    }
}

Capture::Capture(Level minimum, bool silent)
    : minimum_(minimum), silent_(silent), previousLevel_(g_level), previous_(g_capture) {
    g_capture = this;
}

Capture::~Capture() {
    g_capture = previous_;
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
