#include "platform/sdl/png_file.h"

#include <SDL.h>
#include <dlfcn.h>

namespace platform {

namespace {

constexpr const char* kLibrary = "libSDL2_image-2.0.so.0";

struct ImageApi {
    int (*savePng)(SDL_Surface*, const char*) = nullptr;
    std::string unavailable;
};

// Looked up once per process; the library stays loaded until exit.
const ImageApi& imageApi() {
    static const ImageApi api = [] {
        ImageApi a;
        void* lib = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = ::dlerror();
            a.unavailable =
                std::string("cannot load ") + kLibrary + " (" + (why ? why : "unknown error") + ")";
            return a;
        }
        a.savePng = reinterpret_cast<int (*)(SDL_Surface*, const char*)>(::dlsym(lib, "IMG_SavePNG"));
        if (!a.savePng) a.unavailable = std::string(kLibrary) + " has no IMG_SavePNG";
        return a;
    }();
    return api;
}

} // namespace

bool savePng(SDL_Surface* surface, const std::string& path, std::string& error) {
    const ImageApi& api = imageApi();
    if (!api.savePng) {
        error = api.unavailable;
        return false;
    }
    if (api.savePng(surface, path.c_str()) != 0) {
        // SDL_image reports through SDL's own error (IMG_GetError is SDL_GetError).
        error = SDL_GetError();
        return false;
    }
    return true;
}

} // namespace platform
