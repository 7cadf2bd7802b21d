// Tweens of interface widgets: colour and alpha of images and texts (any Graphic) and a
// slider's value. Each targets its widget, so it dies with it.
#pragma once

#include "engine/tweens/tween_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"

namespace engine {

inline Tween tweenColor(TweenManager& tweens, Graphic& g, Color end, float duration) {
    return tweens.to([&g] { return g.color(); }, [&g](Color c) { g.setColor(c); }, end, duration).target(g);
}

inline Tween tweenAlpha(TweenManager& tweens, Graphic& g, float alpha, float duration) {
    return tweens.fade([&g] { return g.color(); }, [&g](Color c) { g.setColor(c); }, alpha, duration)
        .target(g);
}

// Goes through setValue, so the slider clamps, rounds and raises valueChanged as it moves.
inline Tween tweenValue(TweenManager& tweens, Slider& s, float end, float duration) {
    return tweens.to([&s] { return s.value(); }, [&s](float v) { s.setValue(v); }, end, duration).target(s);
}

} // namespace engine
