// Levelled logging to stderr, with a capture hook so tests can read what was logged.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

void setLevel(Level level);
Level level();
// Parses "debug", "info", "warning" (or "warn"), "error", "off"; false for anything else.
bool parseLevel(std::string_view text, Level& out);

void write(Level level, std::string_view message);

inline void debug(std::string_view m) {
    write(Level::Debug, m);
}
inline void info(std::string_view m) {
    write(Level::Info, m);
}
inline void warning(std::string_view m) {
    write(Level::Warning, m);
}
inline void error(std::string_view m) {
    write(Level::Error, m);
}

// While alive, every line at or above `minimum` is also recorded here (and still printed
// unless `silent`). Captures may nest: each one alive records what it accepts.
class Capture {
public:
    explicit Capture(Level minimum = Level::Debug, bool silent = true);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // The level of each line, in the same order.
    const std::vector<Level>& levels() const { return levels_; }
    bool contains(std::string_view fragment) const;
    size_t count(std::string_view fragment) const;
    void clear() {
        lines_.clear();
        levels_.clear();
    }

private:
    friend void write(Level, std::string_view);
    Level minimum_;
    bool silent_;
    Level previousLevel_;
    Capture* previous_;
    std::vector<std::string> lines_;
    std::vector<Level> levels_;
};

} // namespace engine::log
