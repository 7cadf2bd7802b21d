// Names of the ad placements. The game requests no ads of its own; the developer window
// uses the placement "none".
#pragma once

namespace Tesk {

struct Key_Ad {
    static constexpr const char* none = "none";
};

} // namespace Tesk
