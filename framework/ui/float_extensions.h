// Number and text helpers for interface labels: compact numbers ("1 234", "2.5M"), clock
// texts ("01:02:05") and the first whole number inside a text.
#pragma once

#include <string>
#include <string_view>

namespace Tesk {

class Float_Extensions {
public:
    static constexpr const char* names[5] = {"", "K", "M", "B", "T"};

    // Below 1000: the whole part; 1000 to 9999: thousands, a space and three digits;
    // beyond: thousands, millions... with up to two decimals and the suffix ("2.5M").
    static std::string ToShortNumber(float value);
    // Hours, minutes and seconds of the whole seconds in `value`, at least two digits each;
    // a negative time has a leading "-" ("-00:01:01"), one that is not finite is "--:--:--".
    static std::string ToTimeString(float value);
};

class String_Exstensions {
public:
    // The first run of digits as a whole number (0 when there is none). A run too long for
    // an int gives the largest int rather than wrapping round.
    static int ExtractInt(std::string_view str);
};

} // namespace Tesk
