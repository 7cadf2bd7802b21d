// The one text form of a local date and time in saved data ("lt"): ISO 8601 without a zone,
// e.g. 2026-12-23T11:43:16. Writing and reading use this fixed form only, so a stamp always
// reads back whatever the device's language or region settings are.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Tesk {

struct DateTimeText {
    using Clock = std::chrono::system_clock;

    // The local date and time of `moment`, to the second.
    static std::string Format(Clock::time_point moment);
    static std::string Now() { return Format(Clock::now()); }
    // The moment a text written by Format names, read as local time; nothing for any other
    // text (other layouts, out-of-range fields, trailing characters).
    static std::optional<Clock::time_point> Parse(std::string_view text);
};

} // namespace Tesk
