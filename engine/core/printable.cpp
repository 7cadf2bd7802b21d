/*
 * Copies text byte by byte, escaping control bytes, until the output reaches its cap.
 */
#include "engine/core/printable.h"

#include <cstdio>

namespace engine {

std::string printable(std::string_view text, size_t maxChars) {
    std::string out;
    for (char ch : text) {
        if (out.size() >= maxChars) return out + "...";
        // Where char is signed, bytes from 0x80 up would be negative and pass the control test.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out;
}

} // namespace engine
