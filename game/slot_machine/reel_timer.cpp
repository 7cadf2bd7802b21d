/*
 * Runs the cooldown as a small state machine stepped by update: Idle, Fade, Drain, then back to
 * Idle through finish. ActivateTimer starts or restarts it from whatever phase it is in, and the
 * slider and fill image are optional, so the timing works without them. The callback may start the
 * next countdown, which is why finish compares generations.
 */
#include "game/slot_machine/reel_timer.h"

#include <algorithm>

#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

namespace GameAssets::Scripts {

namespace {
engine::Color lerp(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace

void ReelTimer::onCreated() {
    rectTransform = &gameObject().rectTransform();
    if (transform().childCount() > 0)
        timeSlider = transform().child(0).gameObject().getComponent<engine::Slider>();
    // The fill image is looked up through the slider, so without a slider it stays null and the
    // colour steps are skipped.
    if (timeSlider && timeSlider->fillRect())
        fillImage = timeSlider->fillRect()->getComponent<engine::Image>();
}

void ReelTimer::Init(float width, float height) {
    if (!rectTransform) rectTransform = &gameObject().rectTransform();
    rectTransform->setSizeDelta({width, height});
    if (fillImage) fillImage->setColor(engine::Color::clear());
    if (timeSlider) {
        timeSlider->setMinValue(0);
        timeSlider->setValue(0);
    }
    IsActive = false;
    phase_ = Phase::Idle;
    callback_ = nullptr;
}

void ReelTimer::ActivateTimer(float time, std::function<void()> callback) {
    // Tells finish that a new countdown has begun, even if it was started from inside the
    // callback.
    ++generation_;
    IsActive = true;
    // A negative time counts as 0, which calls back as soon as the fade is over.
    duration_ = std::max(0.f, time);
    if (timeSlider) {
        timeSlider->setMaxValue(duration_);
        timeSlider->setValue(timeSlider->maxValue());
    }
    // Fading from the present colour avoids a jump on a restart; one made in the callback finds
    // the bar still at full colour.
    fadeFrom_ = fillImage ? fillImage->color() : engine::Color::clear();
    callback_ = std::move(callback);
    phase_ = Phase::Fade;
    elapsed_ = 0;
    startFrame_ = engine().time().frameCount;
}

void ReelTimer::update() {
    if (phase_ == Phase::Idle) return;
    // Like a tween, the countdown takes its first step on the frame after it was started.
    if (engine().time().frameCount == startFrame_) return;
    elapsed_ += engine().time().deltaTime;
    if (phase_ == Phase::Fade) {
        const float t = std::min(1.f, elapsed_ / kFadeSeconds);
        if (fillImage) fillImage->setColor(lerp(fadeFrom_, kActiveColor, t));
        if (elapsed_ < kFadeSeconds) return;
        // The rest of this frame counts toward the drain.
        elapsed_ -= kFadeSeconds;
        phase_ = Phase::Drain;
        drainFrom_ = timeSlider ? timeSlider->value() : duration_;
    }
    // Also guards the division: a duration of 0 never gets inside.
    if (elapsed_ < duration_) {
        if (timeSlider) timeSlider->setValue(drainFrom_ + (0.f - drainFrom_) * (elapsed_ / duration_));
        return;
    }
    if (timeSlider) timeSlider->setValue(0);
    finish();
}

void ReelTimer::finish() {
    const int started = generation_;
    // Moved out first because the callback may call ActivateTimer, which assigns callback_ and
    // would replace the function while it runs.
    auto cb = std::move(callback_);
    callback_ = nullptr;
    // Set before the call; set after it, Idle would overwrite the Fade phase of a countdown the
    // callback has started.
    phase_ = Phase::Idle;
    if (cb) cb();
    if (generation_ != started) return; // the callback started the next countdown
    IsActive = false;
    if (fillImage) fillImage->setColor(engine::Color::clear());
}

void ReelTimer::dump(engine::DumpWriter& w) const {
    w.set("IsActive", IsActive);
    if (timeSlider) w.set("remaining", timeSlider->value());
}

} // namespace GameAssets::Scripts
