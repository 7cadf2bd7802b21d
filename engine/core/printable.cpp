#include "engine/core/printable.h"

#include <cstdio>

namespace engine {

namespace {

// Length of the well-formed UTF-8 sequence at the start of `text` that is a printable
// character (not a C1 control), or 0.
size_t printableSequence(std::string_view text) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = b(0);
    size_t length;
    unsigned int code;
    if (lead < 0xc2 || lead > 0xf4) return 0; // continuation byte, overlong lead, beyond U+10FFFF
    if (lead < 0xe0) {
        length = 2;
        code = lead & 0x1f;
    } else if (lead < 0xf0) {
        length = 3;
        code = lead & 0x0f;
    } else {
        length = 4;
        code = lead & 0x07;
    }
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((b(i) & 0xc0) != 0x80) return 0;
        code = (code << 6) | (b(i) & 0x3f);
    }
    if (code < 0xa0 || (length == 3 && code < 0x800) || (length == 4 && code < 0x10000)) return 0;
    if ((code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) return 0;
    return length;
}

std::string escaped(std::string_view text, size_t maxChars, bool quoteMarks) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        // Counted on what is shown, escapes included, so the message has a bound whatever came.
        if (out.size() >= maxChars) return out + "...";
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            if (size_t n = printableSequence(text.substr(i)); n > 0) {
                out.append(text.substr(i, n));
                i += n;
                continue;
            }
        } else if (c >= 0x20 && c != 0x7f && !(quoteMarks && (c == '\'' || c == '\\'))) {
            out += char(c);
            ++i;
            continue;
        }
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02x", c);
        out += hex;
        ++i;
    }
    return out;
}

} // namespace

std::string printable(std::string_view text, size_t maxChars) {
    return escaped(text, maxChars, false);
}

std::string quoted(std::string_view text, size_t maxChars) {
    // Built by appending: "literal" + a temporary trips a false -Wrestrict in g++ 12.
    std::string out(1, '\'');
    out += escaped(text, maxChars, true);
    out += '\'';
    return out;
}

} // namespace engine
