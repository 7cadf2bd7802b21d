/*
 * Turns cell text into numbers in three steps: placeholders are sorted out first, ParseNumber
 * strips the decoration and converts the rest, and the typed readers check that the result fits. A
 * reader returns -1 for "no value" and 0 for unreadable text, so callers can tell the two apart
 * only while neither is a real value in that column.
 */
#include "framework/tables/table_extensions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"

namespace Tesk {

namespace {

bool isWhite(char c) {
    // The range from tab to carriage return includes the CR that CR LF files leave on a row's last
    // cell, so "12" followed by CR still reads as 12.
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isPlaceholder(const std::string& text) {
    return text.empty() || text.front() == '-';
}

void logParseError(const Table& table, const char* kind, const std::string& text, int row, Column column) {
    engine::log::error("Table " + table.key() + ": Error parse " + kind + " " + text + ", " + "row - " +
                       std::to_string(row) + ", column - " + ToString(column) + ".");
}

} // namespace

std::optional<double> Table_Extensions::ParseNumber(std::string_view s) {
    while (!s.empty() && isWhite(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isWhite(s.back()))
        s.remove_suffix(1);

    bool negative = false;
    bool signed_ = false;
    // Parentheses count as the sign: "(5)" gives -5, while "(-5)" is rejected because no second
    // sign is taken off.
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        negative = signed_ = true;
        s = s.substr(1, s.size() - 2);
    }
    bool currency = false;
    // Run both before and after the sign, so "$-5" and "-$5" both give -5; the flag lets only one
    // dollar sign through.
    auto takeCurrency = [&] {
        if (!currency && !s.empty() && s.front() == '$') {
            currency = true;
            s.remove_prefix(1);
        }
    };
    takeCurrency();
    if (!signed_ && !s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        signed_ = true;
        s.remove_prefix(1);
    }
    takeCurrency();
    if (!signed_ && !s.empty() && (s.back() == '+' || s.back() == '-')) {
        negative = s.back() == '-';
        signed_ = true;
        s.remove_suffix(1);
    }
    if (!currency && !s.empty() && s.back() == '$') s.remove_suffix(1);

    // What is left: digits with thousands separators, a fraction, an exponent.
    std::string plain;
    size_t i = 0;
    bool digits = false;
    // Commas are dropped once a digit has been seen, without checking groups of three: "1,234"
    // gives 1234 and so does "12,34".
    for (; i < s.size() && (isDigit(s[i]) || (s[i] == ',' && digits)); ++i) {
        if (s[i] == ',') continue;
        plain += s[i];
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        plain += s[i++];
        for (; i < s.size() && isDigit(s[i]); ++i) {
            plain += s[i];
            digits = true;
        }
    }
    // Digits on either side of the point are enough, so "5." and ".5" pass and a lone "." does
    // not.
    if (!digits) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        plain += s[i++];
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) plain += s[i++];
        const size_t exponentStart = i;
        for (; i < s.size() && isDigit(s[i]); ++i)
            plain += s[i];
        if (i == exponentStart) return std::nullopt;
    }
    // Whatever is left over, such as the "x" in "12x", rejects the whole text instead of giving
    // 12.
    if (i != s.size()) return std::nullopt;

    double value = 0;
    const char* end = plain.data() + plain.size();
    // from_chars ignores the locale, so the point is the decimal mark on every machine. A value
    // too large for a double, such as 1e999, comes back as an error.
    auto [ptr, ec] = std::from_chars(plain.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

int Table_Extensions::GetInt(const Table& table, int row, Column column) {
    int result = -1;
    const std::string& text = table.Get(row, column);
    if (isPlaceholder(text)) return result;
    // Whole values pass however they are written: "3.0" gives 3 and "1e3" gives 1000, but "2.5" is
    // an error. The limits are checked before the cast, because converting an out-of-range double
    // to int is undefined.
    if (auto number = ParseNumber(text); number && std::trunc(*number) == *number &&
                                         *number >= double(std::numeric_limits<int>::min()) &&
                                         *number <= double(std::numeric_limits<int>::max()))
        return int(*number);
    logParseError(table, "Int", text, row, column);
    return 0;
}

float Table_Extensions::GetFloat(const Table& table, int row, Column column) {
    float result = -1.f;
    const std::string& text = table.Get(row, column);
    if (isPlaceholder(text)) return result;
    if (auto number = ParseNumber(text);
        number && std::fabs(*number) <= double(std::numeric_limits<float>::max()))
        return float(*number);
    logParseError(table, "Float", text, row, column);
    return 0.f;
}

} // namespace Tesk
