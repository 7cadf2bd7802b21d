// The locale the system shows messages in, as POSIX resolves it for LC_MESSAGES: the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty (LANGUAGE, a GNU list of
// translations to try, is not read). Empty when none is set.
#pragma once

#include <string>

namespace platform {

// `env` reads an environment variable (nullptr when it is not set).
std::string messagesLocale(const char* (*env)(const char*));
std::string messagesLocale();

} // namespace platform
