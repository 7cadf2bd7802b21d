/*
 * Wraps dlopen and dlsym, turning a failed load into a readable message.
 */
#include "platform/desktop/shared_library.h"

#include <dlfcn.h>

namespace platform {

void* openSharedLibrary(const char* name, std::string* error) {
    // RTLD_NOW makes unresolved functions fail here rather than at a later call.
    void* lib = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!lib && error) {
        const char* why = ::dlerror();
        *error = std::string("cannot load ") + name + " (" + (why ? why : "unknown error") + ")";
    }
    return lib;
}

void* sharedLibrarySymbol(void* library, const char* name) {
    return ::dlsym(library, name);
}

} // namespace platform
