#include "platform/sdl/png_file.h"

#include <SDL.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/desktop/shared_library.h"

namespace platform {

namespace {

constexpr const char* kLibrary = "libSDL2_image-2.0.so.0";

struct ImageApi {
    int (*savePngRw)(SDL_Surface*, SDL_RWops*, int) = nullptr;
    std::string unavailable;
};

// Looked up once per process; the library stays loaded until exit.
const ImageApi& imageApi() {
    static const ImageApi api = [] {
        ImageApi a;
        void* lib = openSharedLibrary(kLibrary, &a.unavailable);
        if (!lib) return a;
        if (!bindSymbol(lib, "IMG_SavePNG_RW", a.savePngRw))
            a.unavailable = std::string(kLibrary) + " has no IMG_SavePNG_RW";
        return a;
    }();
    return api;
}

// A stream that gathers what is written into a string. The library's own file stream does
// not report a write that fails when the file is closed (a full disk), so the PNG is made in
// memory and written out here, where every step is checked.
struct MemoryStream {
    std::string bytes;
    size_t at = 0;

    static MemoryStream& of(SDL_RWops* rw) { return *static_cast<MemoryStream*>(rw->hidden.unknown.data1); }
    static Sint64 size(SDL_RWops* rw) { return Sint64(of(rw).bytes.size()); }
    static Sint64 seek(SDL_RWops* rw, Sint64 offset, int whence) {
        MemoryStream& m = of(rw);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? Sint64(m.at)
                                                    : Sint64(m.bytes.size());
        if (base + offset < 0) return SDL_SetError("seek before the start");
        m.at = size_t(base + offset);
        return Sint64(m.at);
    }
    static size_t read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    static size_t write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
        MemoryStream& m = of(rw);
        const size_t n = size * count;
        if (m.bytes.size() < m.at + n) m.bytes.resize(m.at + n);
        std::memcpy(m.bytes.data() + m.at, data, n);
        m.at += n;
        return count;
    }
    static int close(SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    }
};

// Empty on success, otherwise why not. Never waits: a FIFO with nobody reading is refused.
std::string writeFile(const std::string& path, const std::string& bytes) {
    int fd;
    do
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return std::strerror(errno);
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string why = std::strerror(errno);
            ::close(fd);
            return why;
        }
        done += size_t(n);
    }
    if (::close(fd) != 0) return std::strerror(errno);
    return {};
}

} // namespace

bool savePng(SDL_Surface* surface, const std::string& path, std::string& error) {
    const ImageApi& api = imageApi();
    if (!api.savePngRw) {
        error = api.unavailable;
        return false;
    }
    MemoryStream memory;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &memory;
    rw->size = MemoryStream::size;
    rw->seek = MemoryStream::seek;
    rw->read = MemoryStream::read;
    rw->write = MemoryStream::write;
    rw->close = MemoryStream::close;
    // freedst = 1: the stream is closed (freed) whatever the outcome.
    if (api.savePngRw(surface, rw, 1) != 0) {
        // SDL_image reports through SDL's own error (IMG_GetError is SDL_GetError).
        error = SDL_GetError();
        return false;
    }
    if (memory.bytes.empty()) {
        error = "the image library wrote nothing";
        return false;
    }
    error = writeFile(path, memory.bytes);
    return error.empty();
}

} // namespace platform
