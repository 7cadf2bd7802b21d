// Keys of the configured repeaters.
#pragma once

namespace Tesk {

struct Key_Repeat {
    // Fires every second of real time; RealTime counts on it.
    static constexpr const char* one_second = "one_second";
};

} // namespace Tesk
