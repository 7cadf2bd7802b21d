/*
 * Turns a linear fraction into an eased one by handing it to the tweeny curve picked by the Ease
 * value, and gives each curve a printable name. It keeps no state between calls, so the result
 * depends on the arguments alone. TweenCore calls evaluateEase while showing a tween and passes
 * the result on to the tween's applyValue function.
 */
#include "engine/tweens/ease.h"

#include <tweeny/easing.h>

namespace engine {

namespace {
using E = tweeny::easing;
}

// The curves only ever see t strictly between 0 and 1. The first test is negated so that NaN,
// which fails every comparison, also yields 0 instead of reaching a curve.
float evaluateEase(Ease ease, float t) {
    // The curves' own end points are not exact (the exponential ones miss by about 0.001).
    if (!(t > 0.f)) return 0.f;
    if (t >= 1.f) return 1.f;
    // A new Ease value needs its own case here; without one it would silently play as linear
    // through the final return.
    switch (ease) {
    case Ease::Linear:
        return E::linear.run(t, 0.f, 1.f);
    case Ease::InSine:
        return E::sinusoidalIn.run(t, 0.f, 1.f);
    case Ease::OutSine:
        return E::sinusoidalOut.run(t, 0.f, 1.f);
    case Ease::InOutSine:
        return E::sinusoidalInOut.run(t, 0.f, 1.f);
    case Ease::InQuad:
        return E::quadraticIn.run(t, 0.f, 1.f);
    // For example, t = 0.5 gives 0.75: the fast part comes first.
    case Ease::OutQuad:
        return E::quadraticOut.run(t, 0.f, 1.f);
    case Ease::InOutQuad:
        return E::quadraticInOut.run(t, 0.f, 1.f);
    case Ease::InCubic:
        return E::cubicIn.run(t, 0.f, 1.f);
    case Ease::OutCubic:
        return E::cubicOut.run(t, 0.f, 1.f);
    case Ease::InOutCubic:
        return E::cubicInOut.run(t, 0.f, 1.f);
    case Ease::InQuart:
        return E::quarticIn.run(t, 0.f, 1.f);
    case Ease::OutQuart:
        return E::quarticOut.run(t, 0.f, 1.f);
    case Ease::InOutQuart:
        return E::quarticInOut.run(t, 0.f, 1.f);
    case Ease::InQuint:
        return E::quinticIn.run(t, 0.f, 1.f);
    case Ease::OutQuint:
        return E::quinticOut.run(t, 0.f, 1.f);
    case Ease::InOutQuint:
        return E::quinticInOut.run(t, 0.f, 1.f);
    case Ease::InExpo:
        return E::exponentialIn.run(t, 0.f, 1.f);
    case Ease::OutExpo:
        return E::exponentialOut.run(t, 0.f, 1.f);
    case Ease::InOutExpo:
        return E::exponentialInOut.run(t, 0.f, 1.f);
    case Ease::InCirc:
        return E::circularIn.run(t, 0.f, 1.f);
    case Ease::OutCirc:
        return E::circularOut.run(t, 0.f, 1.f);
    case Ease::InOutCirc:
        return E::circularInOut.run(t, 0.f, 1.f);
    case Ease::InElastic:
        return E::elasticIn.run(t, 0.f, 1.f);
    case Ease::OutElastic:
        return E::elasticOut.run(t, 0.f, 1.f);
    case Ease::InOutElastic:
        return E::elasticInOut.run(t, 0.f, 1.f);
    case Ease::InBack:
        return E::backIn.run(t, 0.f, 1.f);
    case Ease::OutBack:
        return E::backOut.run(t, 0.f, 1.f);
    case Ease::InOutBack:
        return E::backInOut.run(t, 0.f, 1.f);
    case Ease::InBounce:
        return E::bounceIn.run(t, 0.f, 1.f);
    case Ease::OutBounce:
        return E::bounceOut.run(t, 0.f, 1.f);
    case Ease::InOutBounce:
        return E::bounceInOut.run(t, 0.f, 1.f);
    }
    // Reached only by a value that matches no case, such as one cast from an integer.
    return t;
}

std::string_view easeName(Ease ease) {
    // Indexed by the enum's value, so the order must match Ease exactly. A missing entry would
    // still compile and leave an empty name at the end.
    static constexpr std::string_view names[kEaseCount] = {
        "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InElastic",  "OutElastic", "InOutElastic", "InBack",    "OutBack",    "InOutBack",
        "InBounce",  "OutBounce",  "InOutBounce"};
    int i = int(ease);
    // With 31 curves, values 0 to 30 have names and 31 upwards gives "?".
    return i >= 0 && i < kEaseCount ? names[i] : std::string_view{"?"};
}

} // namespace engine
