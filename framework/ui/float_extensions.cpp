#include "framework/ui/float_extensions.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace Tesk {

namespace {

// The "0.##" pattern: rounded to two decimals (halves away from zero), no trailing zeros.
std::string twoDecimals(double v) {
    const double rounded = std::round(v * 100.0) / 100.0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", rounded);
    std::string s = buf;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

// A whole number held in a double, in plain digits: whole numbers past the range of an
// integer type are still written, where a cast to one would overflow.
std::string wholeDigits(double v) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return std::string(buf) == "-0" ? "0" : buf;
}

std::string twoDigits(double v) {
    std::string s = wholeDigits(v);
    return s.size() == 1 ? "0" + s : s;
}

} // namespace

std::string Float_Extensions::ToShortNumber(float value) {
    if (value < 1000.f) return wholeDigits(std::trunc(double(value)));
    if (value <= 9999.f) {
        const auto whole = static_cast<long long>(std::trunc(value));
        char rest[8];
        std::snprintf(rest, sizeof rest, "%03lld", whole % 1000);
        return std::to_string(whole / 1000) + " " + rest;
    }
    double v = value;
    int count = 0;
    while (v >= 1000.0 && count < 4) {
        v /= 1000.0;
        ++count;
    }
    return twoDecimals(v) + names[count];
}

std::string Float_Extensions::ToTimeString(float value) {
    if (!std::isfinite(value)) return "--:--:--";
    // A time before zero is written as its size with a sign, never with negative fields.
    const double s = std::trunc(std::fabs(double(value)));
    const double hours = std::floor(s / 3600);
    const double minutes = std::floor(std::fmod(s, 3600) / 60);
    const double seconds = std::fmod(s, 60);
    std::string out = value < 0 && s > 0 ? "-" : "";
    out.append(twoDigits(hours))
        .append(":")
        .append(twoDigits(minutes))
        .append(":")
        .append(twoDigits(seconds));
    return out;
}

int String_Exstensions::ExtractInt(std::string_view str) {
    size_t i = 0;
    while (i < str.size() && !(str[i] >= '0' && str[i] <= '9'))
        ++i;
    long long result = 0;
    for (; i < str.size() && str[i] >= '0' && str[i] <= '9'; ++i) {
        result = result * 10 + (str[i] - '0');
        if (result > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(result);
}

} // namespace Tesk
