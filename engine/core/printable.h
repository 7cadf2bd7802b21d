// Outside text (a script line, a value from a file, a command-line argument, an answer from a
// server) made fit for a one-line message: control bytes (C0, DEL and the C1 range) and bytes
// that are not UTF-8 shown as \xNN and the length capped, so an error never echoes terminal
// escapes, line breaks or megabytes of input.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// `text` shown in at most about `maxChars` bytes (a character or escape begun is finished),
// then "..." when it was longer.
std::string printable(std::string_view text, size_t maxChars = 80);

// The same in single quotes, with a quote or a backslash inside shown as \x27 or \x5c, so the
// message shows exactly where the outside text begins and ends: `'--fly\x1b[31m'`. For log
// lines that quote what a server or a page sent, pass a cap of a few hundred characters.
std::string quoted(std::string_view text, size_t maxChars = 80);

} // namespace engine
