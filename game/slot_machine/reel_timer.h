// A reel's cooldown: a bar over the reel window that fades in (0.25 s), drains over the
// cooldown time and then calls back. Runs on game time, so it stands still while paused.
//
// Object shape: the timer's own rectangle; its first child carries the Slider; the slider's
// fill rectangle carries the fill Image.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine {
class Slider;
class Image;
} // namespace engine

namespace GameAssets::Scripts {

class ReelTimer : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.25f;
    // Light enough that the symbols' amount badges under it keep their contrast.
    static constexpr engine::Color kActiveColor{1, 1, 1, 0.35f};

    engine::RectTransform* rectTransform = nullptr;
    engine::Slider* timeSlider = nullptr;
    engine::Image* fillImage = nullptr;
    bool IsActive = false;

    // Sizes the timer to the reel window; transparent, empty and idle.
    void Init(float width, float height);
    // Full bar, fade in, drain over `time` seconds, then `callback`, then idle again.
    void ActivateTimer(float time, std::function<void()> callback);

    std::string typeName() const override { return "ReelTimer"; }
    void dump(engine::DumpWriter& w) const override;

protected:
    void onCreated() override;
    void update() override;

private:
    void finish();
    enum class Phase { Idle, Fade, Drain } phase_ = Phase::Idle;
    float elapsed_ = 0;
    float duration_ = 0;
    float drainFrom_ = 0;
    engine::Color fadeFrom_ = engine::Color::clear();
    std::function<void()> callback_;
    int generation_ = 0;
    std::int64_t startFrame_ = -1;
};

} // namespace GameAssets::Scripts
