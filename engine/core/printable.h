// Outside text (a script line, a value from a file, an answer of a web page) made fit for a
// one-line message: control bytes shown as \xNN and the length capped, so an error never
// echoes terminal escapes, line breaks or megabytes of input.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// At most `maxChars` characters of `text`, then "..." when it was longer.
std::string printable(std::string_view text, size_t maxChars = 80);

// Outside text quoted for a log line: in quotation marks, with quotation marks and
// backslashes escaped by a backslash and control bytes shown as \xNN; past `maxChars`
// characters of the text it is cut and its whole length is given:
//   "abc"        "a\"b\\c\x0a"        "abcd..." (32768 characters)
std::string quoted(std::string_view text, size_t maxChars = 200);

} // namespace engine
