// Plays a skeleton model's named animations on one track and draws the current frame.
//
// Naming an animation plays it with the loop flag as it is at that moment. Naming the one
// that already plays, with the same loop flag, changes nothing (so code may name the wanted
// animation every frame); another name or another loop flag restarts from time 0. Disabling
// the component holds its time and its pose. The track time advances with game time.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/skeleton_model.h"
#include "engine/core/signal.h"
#include "engine/render/draw_list.h"

namespace engine {

class SkeletonAnimation : public WorldDrawable {
public:
    // Frame sprites are shown at this rate.
    static constexpr float kFramesPerSecond = 12.f;

    SkeletonAnimation() = default;
    // A disabled player holds its pose on screen.
    bool drawsWhileDisabled() const override { return true; }
    explicit SkeletonAnimation(SkeletonModel model) : model_(std::move(model)) {}

    const SkeletonModel& model() const { return model_; }
    // Clears the track.
    void setModel(SkeletonModel model);
    // The model's entry in the engine's skeleton registry; null when there is none.
    const SkeletonModelData* modelData() const;

    // The flag the next named animation plays with.
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // Empty when nothing plays.
    const std::string& animationName() const { return current_; }
    // See the rule above. An unknown name logs a warning and keeps the current animation;
    // an empty name clears the track.
    void setAnimationName(const std::string& name);
    void play(const std::string& name, bool loop) {
        setLoop(loop);
        setAnimationName(name);
    }
    // The loop flag of the animation playing now.
    bool playingLoop() const { return currentLoop_; }

    // Seconds since the current animation (re)started, scaled by timeScale.
    float trackTime() const { return trackTime_; }
    // Position inside the animation: wraps when looping, stops at the end otherwise.
    float animationTime() const;
    float duration() const;
    bool isComplete() const { return complete_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool f) { flipX_ = f; }

    // Raised once when an animation without loop reaches its end; the handler may name the
    // next animation.
    Signal<const std::string&> completed;

    // What draw shows: the current frame's sprite, else the model's first sprite (frame 0 of
    // its first animation, or a sprite named after the model); invalid when there is none.
    Sprite currentSprite() const;
    // Index of the current frame at kFramesPerSecond (before wrapping to the frames there are).
    int frameIndex() const;
    void draw(const WorldToScreen& view, DrawList& out) const override;

    std::string typeName() const override { return "SkeletonAnimation"; }
    void dump(DumpWriter& w) const override;

protected:
    void update() override;
    void onEnabled() override;

private:
    const std::vector<Sprite>& framesOf(const std::string& animation) const;
    void restart(const std::string& name, bool loop);

    SkeletonModel model_;
    std::string current_;
    bool loop_ = true;
    bool currentLoop_ = true;
    float trackTime_ = 0;
    float timeScale_ = 1;
    bool complete_ = false;
    // The animation was (re)started while it could not move on: its later frames are painted
    // ahead once it can, rather than for an object that may never be shown.
    bool paintAheadPending_ = false;
    void paintLaterFramesAhead();
    Color tint_ = Color::white();
    bool flipX_ = false;
    // Frame sprites by animation, looked up again when the sprite registry changed.
    mutable std::unordered_map<std::string, std::vector<Sprite>> frames_;
    mutable std::uint64_t framesStamp_ = std::uint64_t(-1);
};

} // namespace engine
