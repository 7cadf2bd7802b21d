// A page cannot open libraries at run time: what the desktop opens on demand (SDL_image for
// screenshots, libcurl, ALSA) is simply not there, and its callers go on without it.
#include "platform/desktop/shared_library.h"

namespace platform {

void* openSharedLibrary(const char* name, std::string* error) {
    if (error) *error = std::string("cannot load ") + name + " (not available in the browser build)";
    return nullptr;
}

void* sharedLibrarySymbol(void*, const char*) {
    return nullptr;
}

} // namespace platform
