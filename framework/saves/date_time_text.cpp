/*
 * Converts between a clock moment and a fixed 19-character local time text. Parse checks the
 * layout, then the digits, then the ranges, and only then lets the C library apply the time zone.
 * Each failed step gives an empty result.
 */
#include "framework/saves/date_time_text.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace Tesk {

namespace {

// Reads exactly `digits` characters from `at`.
bool readNumber(std::string_view text, size_t at, size_t digits, int& out) {
    if (at + digits > text.size()) return false;
    // from_chars alone would accept a minus sign or stop early at a letter, so "-5" and "1x" are
    // refused here.
    for (size_t i = at; i < at + digits; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    auto r = std::from_chars(text.data() + at, text.data() + at + digits, out);
    return r.ec == std::errc{};
}

bool leapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table; Parse tests it before calling. February
// gives 29 for 2024 and 2000, but 28 for 1900.
int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : days[month - 1];
}

} // namespace

std::string DateTimeText::Format(Clock::time_point moment) {
    std::time_t t = Clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return buf;
}

std::optional<DateTimeText::Clock::time_point> DateTimeText::Parse(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SS
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    int year, month, day, hour, minute, second;
    if (!readNumber(text, 0, 4, year) || !readNumber(text, 5, 2, month) || !readNumber(text, 8, 2, day) ||
        !readNumber(text, 11, 2, hour) || !readNumber(text, 14, 2, minute) ||
        !readNumber(text, 17, 2, second))
        return std::nullopt;
    // mktime would quietly roll February 30 over into March, so impossible dates must be refused
    // before it.
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;
    std::tm local{};
    // std::tm counts years from 1900 and months from 0: 2026-12 becomes 126 and 11.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1; // let the zone rules decide
    std::time_t t = std::mktime(&local);
    if (t == std::time_t(-1)) return std::nullopt;
    // The clock counts in nanoseconds: from 2262 on a stamp does not fit it, and converting
    // it would overflow.
    constexpr auto kLimit =
        std::chrono::duration_cast<std::chrono::seconds>(Clock::time_point::max().time_since_epoch()).count();
    if (t >= kLimit || t <= -kLimit) return std::nullopt;
    return Clock::from_time_t(t);
}

} // namespace Tesk
