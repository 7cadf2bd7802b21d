// Outside text (a script line, a value from a file) made fit for a one-line message: control
// bytes shown as \xNN and the length capped, so an error never echoes terminal escapes, line
// breaks or megabytes of input.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// At most `maxChars` characters of `text`, then "..." when it was longer.
std::string printable(std::string_view text, size_t maxChars = 80);

} // namespace engine
