/*
 * Searches through a lookup passed in, which the second overload binds to `std::getenv`; the
 * result is copied out of the environment's storage.
 */
#include "platform/desktop/system_locale.h"

#include <cstdlib>

namespace platform {

std::string messagesLocale(const char* (*env)(const char*)) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = env(name); value && *value) return value;
    return {};
}

std::string messagesLocale() {
    return messagesLocale([](const char* name) -> const char* { return std::getenv(name); });
}

} // namespace platform
