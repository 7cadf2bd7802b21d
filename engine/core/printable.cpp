/*
 * Both functions feed text byte by byte through one escaper; printable caps the escaped output,
 * while quoted caps the input before escaping.
 */
#include "engine/core/printable.h"

#include <cstdio>

namespace engine {

namespace {

void appendEscaped(std::string& out, char ch) {
    // Where char is signed, bytes from 0x80 up would be negative and get escaped as control bytes.
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02x", c);
        out += hex;
    } else {
        out += ch;
    }
}

} // namespace

std::string printable(std::string_view text, size_t maxChars) {
    std::string out;
    for (char ch : text) {
        // Tested before appending, so an escape begun at 79 of 80 still comes out whole, ending at
        // 83.
        if (out.size() >= maxChars) return out + "...";
        appendEscaped(out, ch);
    }
    return out;
}

std::string quoted(std::string_view text, size_t maxChars) {
    const bool cut = text.size() > maxChars;
    std::string out = "\"";
    for (char ch : text.substr(0, maxChars)) {
        if (ch == '"' || ch == '\\') out += '\\';
        appendEscaped(out, ch);
    }
    out += cut ? "...\"" : "\"";
    if (cut) out += " (" + std::to_string(text.size()) + " characters)";
    return out;
}

} // namespace engine
