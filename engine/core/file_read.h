// Reading a whole file the game did not write itself: preferences, configuration, texts,
// scripts. Only a regular file is read, and only up to a stated size, so that a name that
// points somewhere else (a link to /dev/zero, a FIFO, a terminal, a folder) is refused with a
// reason instead of reading without end or waiting for ever for a writer. Opening never
// blocks, whatever the name points to.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

struct FileRead {
    enum class Status {
        Read,      // `text` holds the whole file
        Missing,   // there is no such file (a first run)
        Unreadable // it is there but cannot be read, or is not a regular file or is too large;
                   // `error` says why, in words that follow "cannot be read: "
    };
    Status status = Status::Missing;
    std::string text;
    std::string error;
};

// The whole of `file` when it is a regular file (links followed) of at most `maxBytes`.
FileRead readRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes);

// "1 MiB", "512 KiB" or "300 bytes": a size for a message.
std::string sizeText(std::uintmax_t bytes);

} // namespace engine
