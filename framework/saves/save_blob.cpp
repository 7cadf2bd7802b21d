/*
 * Writes four ordered maps as one text and reads such a text back. On the way out appendSection
 * walks a map and the appendValue overload for its value type adds each value; on the way in
 * ReadSaveBlob cuts the text into lines, readSection cuts a line into entries, and the matching
 * parse overload reads the value. Both directions share the separator constants, so a change to
 * one of them changes what older saves read as. Nothing is kept between calls, and an entry that
 * fails becomes a message, not an exception.
 */
#include "framework/saves/save_blob.h"

#include <cctype>
#include <charconv>
#include <type_traits>

#include "engine/core/printable.h"

namespace Tesk {

namespace {

constexpr std::string_view kLineSeparator = "\n";
constexpr std::string_view kEntrySeparator = " | ";
constexpr std::string_view kPairSeparator = ": ";
constexpr std::string_view kEncodedMarker = "%!";
// A problem quotes at most this much of the entry it is about.
constexpr size_t kQuoteLength = 60;

// N separators give N + 1 pieces, so "a: 1 | b: 2 | " cut at " | " gives "a: 1", "b: 2" and "",
// and an empty text gives one empty piece. The pieces are views and are valid only as long as
// `text` is.
std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> out;
    size_t from = 0;
    for (size_t at; (at = text.find(separator, from)) != std::string_view::npos; from = at + separator.size())
        out.push_back(text.substr(from, at - from));
    out.push_back(text.substr(from));
    return out;
}

std::string quote(std::string_view text) {
    return engine::quoted(text, kQuoteLength);
}

// With '|' and ':' coded, neither separator can occur in an encoded text; '%' is coded too because
// it starts a code.
bool needsEscape(char c) {
    return c == '%' || c == '|' || c == ':' || c == '\n';
}

// True when `value`, written after ": " and before " | ", splits back out unchanged.
bool readsBackPlain(std::string_view value) {
    // A plain text that starts with the marker would be decoded on reading, so it has to be
    // encoded as well.
    if (value.starts_with(kEncodedMarker) || value.find('\n') != std::string_view::npos) return false;
    std::string entry;
    entry.reserve(value.size() + 5);
    entry.append(kPairSeparator).append(value).append(kEntrySeparator);
    // The first separator found must be the one just appended. For the value "a |" the entry is ":
    // a | | ": the first " | " is at 3, not at 8 - 3 = 5, so the value gets encoded. A ": " inside
    // does no harm, as the reader cuts at the first one.
    return entry.find(kEntrySeparator) == entry.size() - kEntrySeparator.size();
}

void appendText(std::string& out, std::string_view value) {
    if (readsBackPlain(value)) {
        out.append(value);
        return;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    out.append(kEncodedMarker);
    for (char c : value) {
        if (!needsEscape(c)) {
            out += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        // The high half comes first: '|' is 0x7C and becomes %7C, so "a | b" is stored as "%!a %7C
        // b".
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    }
}

// Takes capitals only, as appendText writes them; -1 for any other character.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void appendValue(std::string& out, std::int32_t v) {
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room.
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}
void appendValue(std::string& out, float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v); // shortest text that reads back exactly
    out.append(buf, r.ptr);
}
void appendValue(std::string& out, bool v) {
    out.append(v ? "True" : "False");
}
void appendValue(std::string& out, const std::string& v) {
    appendText(out, v);
}

// The number must fill the whole text: "12x", " 12" and an out-of-range number all fail.
template <class T> bool parseNumber(std::string_view text, T& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && r.ec == std::errc{} && r.ptr == text.data() + text.size();
}
bool parse(std::string_view text, std::int32_t& out) {
    return parseNumber(text, out);
}
bool parse(std::string_view text, float& out) {
    return parseNumber(text, out);
}
bool parse(std::string_view text, bool& out) {
    auto same = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
        return true;
    };
    if (same("true"))
        out = true;
    else if (same("false"))
        out = false;
    else
        return false;
    return true;
}
bool parse(std::string_view text, std::string& out) {
    if (!text.starts_with(kEncodedMarker)) {
        out = std::string(text);
        return true;
    }
    out.clear();
    for (size_t i = kEncodedMarker.size(); i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text. When fewer than two characters follow the '%',
        // `hi` is -1 and text[i + 2] is not read.
        const int hi = i + 2 < text.size() ? hexDigit(text[i + 1]) : -1;
        const int lo = hi >= 0 ? hexDigit(text[i + 2]) : -1;
        if (lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        // Together with the loop's own step this passes the three characters of a code.
        i += 2;
    }
    return true;
}

// Each entry ends with the separator, the last one too, and an empty map adds nothing. Keys are
// written unescaped.
template <class T> void appendSection(std::string& out, const OrderedMap<T>& map) {
    for (const auto& [key, value] : map) {
        out.append(key).append(kPairSeparator);
        appendValue(out, value);
        out.append(kEntrySeparator);
    }
}

template <class T>
void readSection(std::string_view line, const char* section, OrderedMap<T>& into,
                 std::vector<std::string>& problems) {
    const auto entries = split(line, kEntrySeparator);
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string_view entry = entries[i];
        if (entry.empty()) {
            // The piece after the final separator is empty; one before it is a lost entry.
            if (i + 1 < entries.size())
                problems.push_back(std::string("an empty entry among the ") + section);
            continue;
        }
        // The first ": " ends the key, so "note: a: b" gives the key "note" and the text "a: b".
        const size_t pair = entry.find(kPairSeparator);
        if (pair == std::string_view::npos) {
            problems.push_back(std::string("an entry without \": \" among the ") + section + ": " +
                               quote(entry));
            continue;
        }
        const std::string_view key = entry.substr(0, pair);
        const std::string_view text = entry.substr(pair + kPairSeparator.size());
        // Parsed into a local first: a text may be half decoded when its parse fails, and that
        // must not reach the map.
        T value{};
        if (!parse(text, value)) {
            problems.push_back("the value of " + quote(key) + " does not read as one of the " + section +
                               ": " + quote(text));
            continue;
        }
        if (!into.add(key, std::move(value)))
            problems.push_back("the key " + quote(key) + " appears again among the " + section +
                               "; the first one is kept");
    }
}

} // namespace

// Three line breaks and none after the last section, so four empty maps give "\n\n\n", which
// splits back into four empty lines.
std::string WriteSaveBlob(const OrderedMap<std::int32_t>& ints, const OrderedMap<float>& floats,
                          const OrderedMap<std::string>& texts, const OrderedMap<bool>& yesNo) {
    std::string out;
    appendSection(out, ints);
    out.append(kLineSeparator);
    appendSection(out, floats);
    out.append(kLineSeparator);
    appendSection(out, texts);
    out.append(kLineSeparator);
    appendSection(out, yesNo);
    return out;
}

SaveBlob ReadSaveBlob(std::string_view text, std::vector<std::string>& problems) {
    SaveBlob blob;
    // Without this, an empty text would count as one line and be reported as damaged.
    if (text.empty()) return blob;
    auto lines = split(text, kLineSeparator);
    // Drops extra line breaks at the end but stops at four lines, as the last sections may rightly
    // be empty.
    while (lines.size() > 4 && lines.back().empty())
        lines.pop_back();
    if (lines.size() < 4)
        problems.push_back("it has " + std::to_string(lines.size()) + " lines instead of four");
    const size_t count = lines.size();
    auto line = [&](size_t i) { return i < count ? lines[i] : std::string_view(); };
    readSection(line(0), "whole numbers", blob.Int, problems);
    readSection(line(1), "decimals", blob.Float, problems);
    readSection(line(2), "texts", blob.String, problems);
    readSection(line(3), "yes/no values", blob.Bool, problems);
    for (size_t i = 4; i < count; ++i)
        problems.push_back("line " + std::to_string(i + 1) + " is past the fourth: " + quote(lines[i]));
    return blob;
}

} // namespace Tesk
