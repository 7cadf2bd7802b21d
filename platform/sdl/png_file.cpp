#include "platform/sdl/png_file.h"

#include <SDL.h>

#include "platform/desktop/shared_library.h"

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
        void* lib = openSharedLibrary(kLibrary, &a.unavailable);
        if (!lib) return a;
        if (!bindSymbol(lib, "IMG_SavePNG", a.savePng))
            a.unavailable = std::string(kLibrary) + " has no IMG_SavePNG";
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
