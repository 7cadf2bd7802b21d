/*
 * Controls act on unfinished tweens: open() filters out null and finished cores, then a call edits
 * the core or hands over to its manager. Elapsed time, progress and duration can still be read
 * from a finished core. Building a sequence keeps two marks, its duration so far (where append
 * goes) and lastStart (where join goes), so the order of calls shapes the timeline until the
 * sequence starts.
 */
#include "engine/tweens/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/tweens/tween_core.h"
#include "engine/tweens/tween_manager.h"

namespace engine {

namespace {
// Options are only taken while the tween can still use them.
bool open(const std::shared_ptr<detail::TweenCore>& c) {
    return c && !c->finished;
}
} // namespace

void TweenRef::kill(bool complete) {
    if (open(core_) && core_->manager) core_->manager->kill(*core_, complete);
}
void TweenRef::complete() {
    if (open(core_) && core_->manager) core_->manager->complete(*core_);
}
void TweenRef::pause() {
    if (!open(core_)) return;
    // Must come before the flag is set: a steady tween is stepped without a pause check and
    // derives its position from elapsed, so this stores the position and returns it to general
    // stepping.
    core_->leaveSteady();
    core_->paused = true;
}
void TweenRef::play() {
    if (open(core_)) core_->paused = false;
}

bool TweenRef::isActive() const {
    return open(core_);
}
bool TweenRef::isPlaying() const {
    if (!open(core_)) return false;
    const detail::TweenCore* c = core_.get();
    // A child's own pause flag has no say, because the outermost sequence drives the whole tree.
    while (c->parent)
        c = c->parent;
    return !c->paused;
}
float TweenRef::elapsed() const {
    return core_ ? float(core_->played()) : 0.f;
}
float TweenRef::progress() const {
    if (!core_) return 0.f;
    const auto& c = *core_;
    const double played = c.played();
    // An endless tween has no finite full length, so the current loop is measured: 5 seconds
    // played of a 2 second loop leave 1, giving 0.5.
    if (c.endless()) return float(std::fmod(played, double(c.duration)) / double(c.duration));
    const double full = c.fullDuration();
    // Zero length leaves nothing to divide by, so progress is 0 until the tween has both started
    // and finished.
    if (full <= 0) return c.finished && c.started ? 1.f : 0.f;
    return float(std::clamp(played / full, 0.0, 1.0));
}
float TweenRef::duration() const {
    return core_ ? core_->duration : 0.f;
}

void TweenRef::setDelay(float seconds) {
    if (!open(core_)) return;
    core_->leaveSteady();
    core_->delay = std::max(0.f, seconds);
}
void TweenRef::setEase(Ease ease) {
    if (open(core_) && !dynamic_cast<detail::SequenceCore*>(core_.get())) core_->ease = ease;
}
void TweenRef::setLoops(int count, LoopType type) {
    if (!open(core_)) return;
    core_->leaveSteady();
    core_->loops = count < 0 ? -1 : std::max(count, 1);
    core_->loopType = type;
}
void TweenRef::setRelative(bool on) {
    if (open(core_)) core_->relative = on;
}
void TweenRef::setClock(Clock clock) {
    if (open(core_)) core_->clock = clock;
}
void TweenRef::setOnComplete(std::function<void()> f) {
    if (open(core_)) core_->onComplete = std::move(f);
}
void TweenRef::setOnUpdate(std::function<void()> f) {
    if (open(core_)) core_->setOnUpdate(std::move(f));
}
void TweenRef::setTarget(const void* key, GameObject* object, Component* component) {
    if (open(core_) && core_->manager) core_->manager->retarget(*core_, key, object, component);
}

// --- sequences

bool Sequence::add(const Tween& t, double at) {
    auto* seq = static_cast<detail::SequenceCore*>(core_.get());
    if (!open(core_)) return false;
    if (seq->started) {
        log::error("tweens: a sequence cannot be changed once it has started");
        return false;
    }
    auto child = t.core_;
    if (!open(child) || child->started || child->parent || child->manager != seq->manager) {
        log::error("tweens: only a new tween of the same engine, not yet started nor in a sequence, can be "
                   "added to a sequence");
        return false;
    }
    // Walks outwards because adding an enclosing sequence would close a cycle just as adding
    // itself would.
    for (const detail::TweenCore* p = seq; p; p = p->parent)
        if (p == child.get()) {
            log::error("tweens: a sequence cannot contain itself");
            return false;
        }
    // Has to precede the length computed below: an endless child's fullDuration() is infinite and
    // would make the sequence's duration infinite too.
    if (child->loops < 0) child->loops = 1;
    child->parent = seq;
    if (seq->manager) seq->manager->dirty_ = true;
    // The item's start includes the child's delay but lastStart does not, so a joined tween
    // applies only its own. Appending a 2 second tween with delay 0.5 at duration 1 gives start
    // 1.5, lastStart 1 and duration 3.5.
    const double start = std::max(0.0, at) + double(child->delay);
    seq->items.push_back({start, child, {}});
    seq->lastStart = std::max(0.0, at);
    seq->duration = std::max(seq->duration, float(start + child->fullDuration()));
    return true;
}

Sequence& Sequence::append(const Tween& t) {
    if (open(core_)) add(t, double(core_->duration));
    return *this;
}
Sequence& Sequence::join(const Tween& t) {
    if (open(core_)) add(t, static_cast<detail::SequenceCore*>(core_.get())->lastStart);
    return *this;
}
Sequence& Sequence::insert(float time, const Tween& t) {
    if (open(core_)) add(t, double(time));
    return *this;
}
Sequence& Sequence::appendInterval(float seconds) {
    auto* seq = static_cast<detail::SequenceCore*>(core_.get());
    if (!open(core_) || seq->started) return *this;
    // The gap counts as the last item: with duration 2 and an interval of 1, a following join
    // starts at 2 and a following append at 3.
    seq->lastStart = seq->duration;
    seq->duration += std::max(0.f, seconds);
    return *this;
}
Sequence& Sequence::appendCallback(std::function<void()> f) {
    if (open(core_)) insertCallback(core_->duration, std::move(f));
    return *this;
}
Sequence& Sequence::insertCallback(float time, std::function<void()> f) {
    auto* seq = static_cast<detail::SequenceCore*>(core_.get());
    if (!open(core_) || !f) return *this;
    if (seq->started) {
        log::error("tweens: a sequence cannot be changed once it has started");
        return *this;
    }
    const double at = std::max(0.0, double(time));
    seq->items.push_back({at, nullptr, std::move(f)});
    seq->lastStart = at;
    seq->duration = std::max(seq->duration, float(at));
    return *this;
}

} // namespace engine
