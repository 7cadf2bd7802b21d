#include "platform/sdl/quiet_sound_libraries.h"

#include <dlfcn.h>

namespace platform {

namespace {

// An snd_lib_error_handler_t; ALSA's own printer only writes to stderr.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void quietSoundLibraries() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    // The same library SDL opens; the handle is kept so the setting stays with the library.
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(ignoreAlsaError);
}

} // namespace platform
