#include "engine/core/file_read.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string errnoText(int error) {
    return std::strerror(error);
}

// Why a file of this kind is not read; empty for a regular file.
std::string kindProblem(const struct stat& st) {
    if (S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return "it is a folder, not a file";
    if (S_ISFIFO(st.st_mode)) return "it is a pipe (FIFO), not a regular file";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "it is a device, not a regular file";
    if (S_ISSOCK(st.st_mode)) return "it is a socket, not a regular file";
    return "it is not a regular file";
}

std::string tooLarge(std::uintmax_t maxBytes) {
    return "it is larger than " + sizeText(maxBytes) + ", the most that is read";
}

} // namespace

std::string sizeText(std::uintmax_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

FileRead readRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    using Status = FileRead::Status;
    // Looked at before it is opened: opening a device can already do something (a terminal, a
    // tape), and a FIFO opened without O_NONBLOCK waits for a writer.
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        if (errno == ENOENT) return {Status::Missing, {}, {}};
        return {Status::Unreadable, {}, "it cannot be opened (" + errnoText(errno) + ")"};
    }
    if (std::string why = kindProblem(st); !why.empty()) return {Status::Unreadable, {}, why};
    if (std::uintmax_t(st.st_size) > maxBytes) return {Status::Unreadable, {}, tooLarge(maxBytes)};

    int fd;
    do
        fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ENOENT) return {Status::Missing, {}, {}};
        return {Status::Unreadable, {}, "it cannot be opened (" + errnoText(errno) + ")"};
    }
    // The name may have been pointed elsewhere since it was looked at: what counts is what
    // was opened.
    FileRead out{Status::Read, {}, {}};
    if (::fstat(fd, &st) != 0) {
        out = {Status::Unreadable, {}, "it cannot be read (" + errnoText(errno) + ")"};
    } else if (std::string why = kindProblem(st); !why.empty()) {
        out = {Status::Unreadable, {}, why};
    } else {
        char buf[16384];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0) {
                if (errno == EINTR) continue;
                out = {Status::Unreadable, {}, "it cannot be read (" + errnoText(errno) + ")"};
                break;
            }
            if (n == 0) break;
            // It may grow while it is read: the limit holds for what is read, not what was
            // announced.
            if (out.text.size() + size_t(n) > maxBytes) {
                out = {Status::Unreadable, {}, tooLarge(maxBytes)};
                break;
            }
            out.text.append(buf, size_t(n));
        }
    }
    ::close(fd);
    return out;
}

} // namespace engine
