// Libraries the game opens at run time, when first needed, instead of linking them: a run that
// never needs one (no request, no screenshot, no sound device) does not pay for loading it and
// everything it depends on.
#pragma once

#include <string>

namespace platform {

// Opens the library (it stays loaded until exit). Null when it cannot be opened, with `error`
// (when given) set to "cannot load NAME (reason)".
void* openSharedLibrary(const char* name, std::string* error = nullptr);

// Looks up a function of an opened library into `out`; false when it has none.
void* sharedLibrarySymbol(void* library, const char* name);
template <class F> bool bindSymbol(void* library, const char* name, F& out) {
    out = library ? reinterpret_cast<F>(sharedLibrarySymbol(library, name)) : nullptr;
    return out != nullptr;
}

} // namespace platform
