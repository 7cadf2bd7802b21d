/*
 * Plays a model's animations as numbered sprite frames. Naming an animation restarts a clock,
 * update advances it, and draw turns it into a frame index and emits one quad. Drawing and
 * painting ahead both take their sprites from framesOf, which caches them by animation. The model
 * has to be set before an animation is named, because names are checked against it.
 */
#include "engine/animation/skeleton_animation.h"

#include <cmath>

#include "engine/assets/sprite_warm_up.h"
#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void SkeletonAnimation::setModel(SkeletonModel model) {
    model_ = std::move(model);
    current_.clear();
    trackTime_ = 0;
    complete_ = false;
    // The cache is keyed by animation name alone, so frames of the old model would otherwise show
    // for an animation of the same name in the new one.
    frames_.clear();
}

const SkeletonModelData* SkeletonAnimation::modelData() const {
    return engine().skeletons().get(model_);
}

void SkeletonAnimation::setAnimationName(const std::string& name) {
    if (name.empty()) {
        current_.clear();
        trackTime_ = 0;
        complete_ = false;
        return;
    }
    // Naming the running animation again changes nothing, so callers may repeat it without
    // resetting the clock; a finished one stays finished too. A changed loop_ does restart it.
    if (name == current_ && loop_ == currentLoop_) return;
    const SkeletonModelData* model = modelData();
    if (!model || !model->find(name)) {
        log::warning("skeleton '" + (model ? model->name : std::string("(no model)")) +
                     "' has no animation '" + name + "'; keeping '" + current_ + "'");
        return;
    }
    restart(name, loop_);
}

void SkeletonAnimation::restart(const std::string& name, bool loop) {
    current_ = name;
    currentLoop_ = loop;
    trackTime_ = 0;
    complete_ = false;
    // The first frame shows now; the others are painted on the side meanwhile, where sprites
    // are (a frame shows for a twelfth of a second, longer than one takes to paint). Only an
    // animation that moves on needs them: one on an inactive object or disabled waits.
    paintAheadPending_ = !isActiveAndEnabled();
    if (!paintAheadPending_) paintLaterFramesAhead();
}

void SkeletonAnimation::onEnabled() {
    // Makes up for the painting that restart put off; clearing the flag keeps later enables from
    // asking for it again.
    if (!paintAheadPending_) return;
    paintAheadPending_ = false;
    paintLaterFramesAhead();
}

void SkeletonAnimation::paintLaterFramesAhead() {
    if (current_.empty()) return;
    if (auto* warmUp = engine().module<SpriteWarmUp>()) {
        const auto& frames = framesOf(current_);
        // The first frame is left out as it is drawn at once. The size check also guards
        // subspan(1), which is undefined on an empty span.
        if (frames.size() > 1) warmUp->paintAhead(std::span(frames).subspan(1));
    }
}

float SkeletonAnimation::duration() const {
    const SkeletonModelData* model = current_.empty() ? nullptr : modelData();
    const SkeletonAnimationInfo* a = model ? model->find(current_) : nullptr;
    return a ? a->duration : 0.f;
}

float SkeletonAnimation::animationTime() const {
    const float d = duration();
    // Covers no animation, no model and a zero length, where fmod would give NaN. With a length of
    // 1 s and a clock at 2.5 s, a loop reads 0.5 and a single run holds at 1.
    if (d <= 0) return 0;
    if (currentLoop_) return std::fmod(trackTime_, d);
    return std::min(trackTime_, d);
}

void SkeletonAnimation::update() {
    if (current_.empty()) return;
    trackTime_ += engine().time().deltaTime * timeScale_;
    if (currentLoop_ || complete_ || trackTime_ < duration()) return;
    // Set before the handlers run: one that starts another animation resets it through restart,
    // and setting it afterwards would mark the new animation as finished.
    complete_ = true;
    // A copy: a handler that names the next animation changes current_.
    const std::string finished = current_;
    completed.invoke(finished);
}

// Returns a reference into the cache, which setModel or a new registry revision clears, so use it
// at once and don't store it.
const std::vector<Sprite>& SkeletonAnimation::framesOf(const std::string& animation) const {
    const SpriteRegistry& registry = engine().sprites();
    if (framesStamp_ != registry.revision()) {
        frames_.clear();
        framesStamp_ = registry.revision();
    }
    // An animation without frames is remembered as an empty list, so the registry isn't searched
    // for it on every draw.
    auto [it, inserted] = frames_.try_emplace(animation);
    if (const SkeletonModelData* model = modelData(); inserted && model) {
        const SkeletonAnimationInfo* info = model->find(animation);
        const std::string& folder = info && !info->frames.empty() ? info->frames : animation;
        const std::string prefix = model->name + "/" + folder + "/";
        // Frames count from 0 up to the first gap: with "hero/idle/0", "1" and "3" registered, the
        // list holds two.
        for (int i = 0;; ++i) {
            Sprite s = registry.find(prefix + std::to_string(i));
            if (!s) break;
            it->second.push_back(s);
        }
    }
    return it->second;
}

int SkeletonAnimation::frameIndex() const {
    return int(std::floor(animationTime() * kFramesPerSecond));
}

Sprite SkeletonAnimation::currentSprite() const {
    const SkeletonModelData* model = modelData();
    if (!model) return {};
    if (!current_.empty()) {
        const auto& frames = framesOf(current_);
        if (!frames.empty()) {
            const int n = int(frames.size());
            int i = frameIndex();
            // The length and the number of frames needn't agree, and a single run ends on an index
            // past its last frame. With 10 frames, index 11 becomes 1 in a loop and 9 otherwise.
            i = currentLoop_ ? i % n : std::min(i, n - 1);
            return frames[size_t(i)];
        }
    }
    // Without frames for the current animation, the first frame of the model's first animation
    // stands in, then the sprite that bears the model's name.
    if (!model->animations.empty()) {
        const auto& first = framesOf(model->animations.front().name);
        if (!first.empty()) return first.front();
    }
    return engine().sprites().find(model->name);
}

void SkeletonAnimation::draw(const WorldToScreen& view, DrawList& out) const {
    Sprite sprite = currentSprite();
    const SpriteData* data = engine().sprites().get(sprite);
    if (!data || data->pixelsPerUnit <= 0) return;
    const Vec3 scale = transform().lossyScale();
    // Screen pixels for each sprite pixel: at 100 sprite pixels a unit and a view of 50, a
    // 200-pixel sprite comes out 100 wide before scaling.
    const float toScreen = view.pixelsPerUnit / data->pixelsPerUnit;
    const float w = float(data->width) * toScreen * std::fabs(scale.x);
    const float h = float(data->height) * toScreen * std::fabs(scale.y);
    const Vec2 at = view.point(transform().position());
    DrawItem item;
    item.kind = DrawItem::SpriteQuad;
    item.sprite = sprite;
    // Places the corner so that the pivot lands on the object's position: 100 wide with pivot 0.5
    // at x 300 starts at 250.
    item.dest = {at.x - data->pivot.x * w, at.y - data->pivot.y * h, w, h};
    item.pivot = at;
    item.rotation = transform().eulerAngles().z;
    item.color = tint_;
    // A negative scale mirrors through the flags, as the sizes above use its absolute value.
    // Together with flipX_ the two mirrorings cancel out.
    item.flipX = flipX_ != (scale.x < 0);
    item.flipY = scale.y < 0;
    out.items.push_back(std::move(item));
}

void SkeletonAnimation::dump(DumpWriter& w) const {
    w.set("animation", current_);
    w.set("loop", currentLoop_);
    w.set("trackTime", trackTime_);
    w.set("enabled", enabled());
}

} // namespace engine
