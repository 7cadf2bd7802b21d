#include "platform/sdl/quiet_sound_libraries.h"

#include "platform/desktop/shared_library.h"

namespace platform {

namespace {

// An snd_lib_error_handler_t; ALSA's own printer only writes to stderr.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void quietSoundLibraries() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    // The same library SDL opens; the handle is kept so the setting stays with the library.
    static void* alsa = openSharedLibrary("libasound.so.2");
    if (SetHandler set = nullptr; bindSymbol(alsa, "snd_lib_error_set_handler", set)) set(ignoreAlsaError);
}

} // namespace platform
