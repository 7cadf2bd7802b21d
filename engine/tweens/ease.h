// Easing curves for tweens: the standard family (Linear, then In/Out/InOut of Sine, Quad,
// Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce). The curves themselves come from
// tweeny; evaluateEase pins both end points so a finished tween lands exactly on its value.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};
inline constexpr int kEaseCount = int(Ease::InOutBounce) + 1;

// Eased fraction for a linear fraction t: exactly 0 for t <= 0 and exactly 1 for t >= 1;
// in between it may leave [0, 1] (Back, Elastic overshoot).
float evaluateEase(Ease ease, float t);

// "OutQuad", "InOutBounce", ...
std::string_view easeName(Ease ease);

} // namespace engine
