/*
 * Starts, steps and ends the tweens of one engine. Each factory builds a core holding its accessor
 * and end value, and start() numbers it, indexes its target and appends it to the list. Once per
 * frame step() walks that list: stepAll() adds time, then takes the steady shortcut or goes
 * through stepPlayed() to advance(), which reads start values, lands on the end and runs
 * onComplete. Finished entries keep their place until step() compacts the list, so callbacks can
 * start or kill tweens during the walk. Two maps of linked lists, by key and by object, find
 * tweens without searching the list.
 */
#include "engine/tweens/tween_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/slot_pool.h"
#include "engine/tweens/tween_core.h"
#include "engine/tweens/tween_kinds.h"

namespace engine {

using detail::TweenCore;

namespace {
// Every core comes from the manager's pool (see engine/core/slot_pool.h).
template <class K, class... A>
std::shared_ptr<K> newCore(const std::shared_ptr<detail::SlotPool>& pool, A&&... args) {
    // One allocation holds both the core and its reference counts.
    return std::allocate_shared<K>(detail::PoolAllocator<K>(pool), std::forward<A>(args)...);
}

// Marks the whole tree finished by hand instead of calling finish(), so no callback runs and the
// lists are not unlinked one by one; the destructor clears the maps itself.
void detachAll(TweenCore& c) {
    c.leaveSteady();
    c.finished = true;
    c.manager = nullptr;
    if (auto* s = dynamic_cast<detail::SequenceCore*>(&c))
        for (auto& it : s->items)
            if (it.tween) detachAll(*it.tween);
}

// Parent first, then children. Returning false from f skips everything below that tween, and a
// finished tween hides its subtree too. f is handed down as an lvalue, so one callable with one
// state sees the whole tree.
template <class F> void visitTree(TweenCore& c, F&& f) {
    if (c.finished) return;
    if (!f(c)) return;
    if (auto* s = dynamic_cast<detail::SequenceCore*>(&c))
        for (size_t i = 0; i < s->items.size(); ++i)
            if (auto& child = s->items[i].tween) visitTree(*child, f);
}
} // namespace

TweenManager::TweenManager(Engine& engine) : engine_(engine), pool_(std::make_shared<detail::SlotPool>()) {}

TweenManager::~TweenManager() {
    // Handles may outlive the engine: leave their tweens finished and unowned.
    for (auto& c : tweens_)
        detachAll(*c);
    // The maps hold plain pointers into the cores, which detachAll() left linked, so they are
    // emptied while tweens_ still owns those cores.
    byKey_.clear();
    byObject_.clear();
}

// The target key is the transform and the target object is its GameObject, so a factory tween is
// found by killTweensOf(transform) but not by killTweensOf(object), while destroying the object
// still ends it. If the target is already destroyed, retarget() finishes the core before it is
// appended; the entry then waits in the list, skipped, until the next compaction.
Tween TweenManager::start(std::shared_ptr<TweenCore> core, Transform* target) {
    core->manager = this;
    core->serial = ++serial_;
    core->bornFrame = engine_.time().frameCount;
    if (target) retarget(*core, target, &target->gameObject(), nullptr);
    tweens_.push_back(core);
    targetsAhead_.push_back(nullptr);
    return Tween(std::move(core));
}

// --- factories

Tween TweenManager::move(Transform& t, Vec3 to, float duration) {
    using K = detail::ValueTween<Vec3, detail::WorldPosition>;
    // Only the end value is stored here. The start is read by begin(), which advance() calls on
    // the first general step, so options chained onto the handle before then still count.
    auto c = newCore<K>(pool_, detail::WorldPosition{&t}, to);
    c->duration = duration;
    return start(std::move(c), &t);
}

namespace {
// Returns a core that is not yet started: it has no manager, serial or place in the list until the
// caller passes it to start().
template <class Base>
std::shared_ptr<TweenCore> axisTween(const std::shared_ptr<detail::SlotPool>& pool, Transform& t,
                                     float Vec3::*axis, float to, float duration) {
    using K = detail::ValueTween<float, detail::Axis<Base, Vec3>>;
    auto c = newCore<K>(pool, detail::Axis<Base, Vec3>{Base{&t}, axis}, to);
    c->duration = duration;
    return c;
}
} // namespace

Tween TweenManager::moveX(Transform& t, float to, float duration) {
    return start(axisTween<detail::WorldPosition>(pool_, t, &Vec3::x, to, duration), &t);
}
Tween TweenManager::moveY(Transform& t, float to, float duration) {
    return start(axisTween<detail::WorldPosition>(pool_, t, &Vec3::y, to, duration), &t);
}
Tween TweenManager::moveZ(Transform& t, float to, float duration) {
    return start(axisTween<detail::WorldPosition>(pool_, t, &Vec3::z, to, duration), &t);
}

Tween TweenManager::moveLocal(Transform& t, Vec3 to, float duration) {
    using K = detail::ValueTween<Vec3, detail::LocalPosition>;
    auto c = newCore<K>(pool_, detail::LocalPosition{&t}, to);
    c->duration = duration;
    return start(std::move(c), &t);
}
Tween TweenManager::moveLocalX(Transform& t, float to, float duration) {
    return start(axisTween<detail::LocalPosition>(pool_, t, &Vec3::x, to, duration), &t);
}
Tween TweenManager::moveLocalY(Transform& t, float to, float duration) {
    return start(axisTween<detail::LocalPosition>(pool_, t, &Vec3::y, to, duration), &t);
}
Tween TweenManager::moveLocalZ(Transform& t, float to, float duration) {
    return start(axisTween<detail::LocalPosition>(pool_, t, &Vec3::z, to, duration), &t);
}

Tween TweenManager::scale(Transform& t, Vec3 to, float duration) {
    using K = detail::ValueTween<Vec3, detail::LocalScale>;
    auto c = newCore<K>(pool_, detail::LocalScale{&t}, to);
    c->duration = duration;
    return start(std::move(c), &t);
}
Tween TweenManager::scale(Transform& t, float uniform, float duration) {
    return scale(t, Vec3{uniform, uniform, uniform}, duration);
}

// The last constructor argument picks the space: true reads and writes the world rotation, false
// (rotateLocal) the local one.
Tween TweenManager::rotate(Transform& t, Vec3 to, float duration, RotateMode mode) {
    auto c = newCore<detail::RotateTween>(pool_, t, to, mode, true);
    c->duration = duration;
    return start(std::move(c), &t);
}
Tween TweenManager::rotateLocal(Transform& t, Vec3 to, float duration, RotateMode mode) {
    auto c = newCore<detail::RotateTween>(pool_, t, to, mode, false);
    c->duration = duration;
    return start(std::move(c), &t);
}

Tween TweenManager::jump(Transform& t, Vec3 to, float power, int jumps, float duration) {
    auto c = newCore<detail::JumpTween>(pool_, t, to, power, jumps);
    c->duration = duration;
    return start(std::move(c), &t);
}

Tween TweenManager::anchorPos(Transform& t, Vec2 to, float duration) {
    using K = detail::ValueTween<Vec2, detail::AnchoredPosition>;
    auto c = newCore<K>(pool_, detail::AnchoredPosition{&t}, to);
    c->duration = duration;
    return start(std::move(c), &t);
}
namespace {
std::shared_ptr<TweenCore> anchoredAxis(const std::shared_ptr<detail::SlotPool>& pool, Transform& t,
                                        float Vec2::*axis, float to, float duration) {
    using A = detail::Axis<detail::AnchoredPosition, Vec2>;
    auto c = newCore<detail::ValueTween<float, A>>(pool, A{detail::AnchoredPosition{&t}, axis}, to);
    c->duration = duration;
    return c;
}
} // namespace
Tween TweenManager::anchorPosX(Transform& t, float to, float duration) {
    return start(anchoredAxis(pool_, t, &Vec2::x, to, duration), &t);
}
Tween TweenManager::anchorPosY(Transform& t, float to, float duration) {
    return start(anchoredAxis(pool_, t, &Vec2::y, to, duration), &t);
}

namespace {
// T is deduced from the getter, the setter and the end value together, so the overloads of to()
// share this one body. They start with a null target, which leaves the tween out of both maps
// until it is given one.
template <class T>
std::shared_ptr<TweenCore> functionTween(const std::shared_ptr<detail::SlotPool>& pool,
                                         std::function<T()> get, std::function<void(T)> set, T end,
                                         float duration) {
    using K = detail::ValueTween<T, detail::Functions<T>>;
    auto c = newCore<K>(pool, detail::Functions<T>{std::move(get), std::move(set)}, end);
    c->duration = duration;
    return c;
}
} // namespace

Tween TweenManager::to(std::function<float()> get, std::function<void(float)> set, float end,
                       float duration) {
    return start(functionTween(pool_, std::move(get), std::move(set), end, duration), nullptr);
}
Tween TweenManager::to(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    return start(functionTween(pool_, std::move(get), std::move(set), end, duration), nullptr);
}
Tween TweenManager::to(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    return start(functionTween(pool_, std::move(get), std::move(set), end, duration), nullptr);
}
Tween TweenManager::to(std::function<Color()> get, std::function<void(Color)> set, Color end,
                       float duration) {
    return start(functionTween(pool_, std::move(get), std::move(set), end, duration), nullptr);
}
Tween TweenManager::fade(std::function<Color()> get, std::function<void(Color)> set, float alpha,
                         float duration) {
    // The tweened value is a single float, so the ease works on alpha alone and the colour is
    // fetched again at each write.
    auto c = newCore<detail::ValueTween<float, detail::Alpha>>(
        pool_, detail::Alpha{std::move(get), std::move(set)}, alpha);
    c->duration = duration;
    return start(std::move(c), nullptr);
}

// Linear ease keeps the sequence's own time unbent, so an ease chosen on a child is the one that
// shapes that child.
Sequence TweenManager::sequence() {
    auto core = newCore<detail::SequenceCore>(pool_);
    core->ease = Ease::Linear;
    Tween t = start(std::move(core), nullptr);
    return Sequence(t.core_);
}

// --- stepping

namespace {
// How far ahead the step loads tweens and their targets: a frame with many tweens would
// otherwise wait on memory for one tween after the other. Fewer than kAheadFrom fit the
// core's own caches (a few hundred kilobytes) and are not worth the extra work.
constexpr size_t kAheadCore = 16, kAheadTarget = 8, kAheadFrom = 2048;
} // namespace

template <bool LoadAhead> void TweenManager::stepAll(std::int64_t frame, double gameDelta, double realDelta) {
    // By index: callbacks may start tweens, appended here and first stepped next frame, so
    // the loop ends where the list ended when it began.
    const size_t n = tweens_.size();
    // A callback may append and so reallocate both vectors. The reference c survives that because
    // it points at the core, not at the vector's element, and entries are not removed until step()
    // compacts after this loop.
    for (size_t i = 0; i < n; ++i) {
        if constexpr (LoadAhead) {
            if (i + kAheadCore < n) {
                // The line a steady step reads (see TweenCore).
                __builtin_prefetch(&tweens_[i + kAheadCore]->elapsed);
            }
            if (i + kAheadTarget < n)
                if (const void* t = targetsAhead_[i + kAheadTarget]) __builtin_prefetch(t);
        }
        TweenCore& c = *tweens_[i];
        double p;
        // A steady tween skips the checks for finished, parent, paused and target below, so
        // whatever changes one of those must call leaveSteady() first, as retarget() and advance()
        // do.
        if (c.steady) {
            // Most steps of most tweens only show the next value, and nothing has changed
            // since the last one that they would have to check (see TweenCore::steady).
            p = c.addTime(gameDelta, realDelta);
            if (p >= 0 && c.beforeSteadyEnd(p)) {
                c.showQuiet(p);
                continue;
            }
            // The frame's time is already in p, so control joins the general path below without
            // calling addTime() again; a second call would count the frame twice.
            c.leaveSteady();
        } else {
            // A tween born in frame 10 is skipped while frame is 10 and first steps in frame 11.
            // One with a parent is driven by its sequence, so stepping it here as well would
            // advance it twice.
            if (c.finished || c.parent || c.paused || c.bornFrame >= frame) continue;
            // A destroyed target object has finished its tweens already (onObjectDestroyed); a
            // destroyed target component is only noticed here.
            if (c.targetComponent && !c.targetAlive()) {
                c.finish();
                continue;
            }
            p = c.addTime(gameDelta, realDelta);
        }
        // A negative p means the delay is still running. Nothing has been read yet, so begin()
        // sees the values as they stand when the delay ends.
        if (p < 0) continue;
        stepPlayed(c, p);
        // Decided again after every general step, because callbacks in that step may have paused,
        // retargeted or finished the tween.
        c.steady = c.canStepSteady();
        if (c.targetObject && !c.finished) targetsAhead_[i] = &c.targetObject->transform();
    }
}

// Compaction waits until the walk is over, since stepAll() relies on stable indices. It keeps
// start order and moves both vectors alike: with A, finished B and C, C moves from index 2 to 1
// and both shrink to 2. Dropping an entry releases only the manager's reference, so a handle can
// still hold the core.
void TweenManager::step() {
    const Time& time = engine_.time();
    const double gameDelta = double(time.deltaTime), realDelta = double(time.unscaledDeltaTime);
    if (tweens_.size() >= kAheadFrom)
        stepAll<true>(time.frameCount, gameDelta, realDelta);
    else
        stepAll<false>(time.frameCount, gameDelta, realDelta);
    if (dirty_) {
        dirty_ = false;
        size_t kept = 0;
        for (size_t i = 0; i < tweens_.size(); ++i) {
            if (tweens_[i]->finished || tweens_[i]->parent) continue;
            if (kept != i) {
                tweens_[kept] = std::move(tweens_[i]);
                targetsAhead_[kept] = targetsAhead_[i];
            }
            ++kept;
        }
        tweens_.resize(kept);
        targetsAhead_.resize(kept);
    }
}

// With a full duration of 0.5, p = 0.49 takes the short branch and p = 0.5 goes to advance(),
// which lands and finishes. The busy flag makes a complete() called from a setter leave a request
// instead of re-entering the tween, and the request is served once the setter has returned.
void TweenManager::stepPlayed(TweenCore& c, double p) {
    // Inside its run, nothing starts, loops back through callbacks or ends: only the next
    // value to show.
    if (c.started && !c.sequence && p < c.fullDuration()) {
        c.position = p;
        c.busy = true;
        c.showSteady(p);
        c.busy = false;
        if (!c.completeRequested) return;
        // complete() was called while it rendered: finish the job now.
        c.completeRequested = false;
        if (!c.finished) advance(c, p, true);
        return;
    }
    advance(c, p, false);
}

// The general step, also used to force completion. It runs begin() once, shows the position for p,
// and on landing finishes the tween and calls onComplete. If begin() or a callback finishes the
// tween meanwhile, nothing more is shown and onComplete does not run.
void TweenManager::advance(TweenCore& c, double p, bool force) {
    c.leaveSteady();
    c.busy = true;
    if (!c.started) {
        c.started = true;
        c.begin();
    }
    bool done = false;
    while (!c.finished) {
        // An endless tween only ends when asked to (and then at the end of its loop).
        const double end = c.endless() ? (force ? c.endPosition(p) : p + 1) : c.fullDuration();
        // Overshoot is cut to the end: with a full duration of 0.5, p = 0.52 shows 0.5. For an
        // endless tween that is not forced, end is p + 1, so done stays false and p is shown as it
        // is. After a completion request the second round has force set, so it is done and the
        // loop ends.
        done = force || p >= end;
        c.position = done ? end : p;
        c.landing = done;
        c.show(c.position);
        c.landing = false;
        if (c.finished || done || !c.completeRequested) break;
        // complete() was called while it rendered: finish the job now.
        c.completeRequested = false;
        force = true;
    }
    c.busy = false;
    c.completeRequested = false;
    // finish() comes first so that onComplete sees a finished tween: killing or completing it from
    // there returns at once, and the callback cannot run twice.
    if (done && !c.finished) {
        c.finish();
        if (c.onComplete) c.onComplete();
    }
}

// A tween inside a sequence cannot be completed on its own, so completeFirst is ignored there and
// it stops where it is. When the tween is busy, complete() only leaves a request and the tween
// finishes after its current render.
void TweenManager::kill(TweenCore& c, bool completeFirst) {
    if (c.finished) return;
    if (completeFirst && !c.parent)
        complete(c);
    else
        c.finish();
}

void TweenManager::complete(TweenCore& c) {
    if (c.finished || c.parent) return;
    if (c.busy) {
        c.completeRequested = true;
        return;
    }
    // Landing would write the end value into the destroyed target, so the tween ends without a
    // write or a callback.
    if (!c.targetAlive()) {
        c.finish();
        return;
    }
    // Works on a tween that has not stepped yet, even within its delay: advance() reads the start
    // values first, and force lands a finite tween at its full duration whatever p is.
    advance(c, c.played(), true);
}

void TweenManager::retarget(TweenCore& c, const void* key, GameObject* object, Component* component) {
    if (c.finished) return;
    // Must come before the fields change: unlink() looks up the list head under the old key and
    // object.
    unindex(c);
    c.leaveSteady();
    c.targetKey = key;
    c.targetObject = object;
    c.targetComponent = component;
    c.componentLife =
        component ? std::weak_ptr<Component>(component->weak_from_this()) : std::weak_ptr<Component>{};
    index(c);
    // Already destroyed (its memory lasts until the end of the frame): the destruction
    // notice has passed, so never keep a pointer to it.
    if ((object && !object->isAlive()) || (component && !component->isAlive())) c.finish();
}

// The maps forget the tween at once, while its list entry is only flagged for the next compaction,
// because a step may be walking the list right now.
void TweenManager::released(TweenCore& c) {
    dirty_ = true;
    unindex(c);
}

namespace {
// Adds at the head, so a list runs newest first: linking A, B, C gives C, B, A. The lookup creates
// a null head for a new key, which ends up as the first tween's next pointer.
template <class K>
void link(std::unordered_map<K, TweenCore*>& heads, K key, TweenCore& c, TweenCore* TweenCore::*prev,
          TweenCore* TweenCore::*next) {
    TweenCore*& head = heads[key];
    c.*prev = nullptr;
    c.*next = head;
    if (head) head->*prev = &c;
    head = &c;
}
// Without a previous tween c is the head, so the map entry moves to the next one. The entry is
// erased with its last tween, which tweeningKey() depends on: it only asks whether the key exists.
template <class K>
void unlink(std::unordered_map<K, TweenCore*>& heads, K key, TweenCore& c, TweenCore* TweenCore::*prev,
            TweenCore* TweenCore::*next) {
    if (TweenCore* n = c.*next) n->*prev = c.*prev;
    if (TweenCore* p = c.*prev) {
        p->*next = c.*next;
    } else if (auto it = heads.find(key); it != heads.end()) {
        if (c.*next)
            it->second = c.*next;
        else
            heads.erase(it);
    }
    c.*prev = c.*next = nullptr;
}
} // namespace

// The indexed flag makes repeated calls harmless, as linking twice would tie a list into a loop.
// The two lists use separate pointers, so a tween can be in both, in one, or in neither if it has
// no target.
void TweenManager::index(TweenCore& c) {
    if (c.indexed || (!c.targetKey && !c.targetObject)) return;
    c.indexed = true;
    if (c.targetKey) link(byKey_, c.targetKey, c, &TweenCore::prevByKey, &TweenCore::nextByKey);
    if (c.targetObject)
        link(byObject_, static_cast<const GameObject*>(c.targetObject), c, &TweenCore::prevByObject,
             &TweenCore::nextByObject);
}

void TweenManager::unindex(TweenCore& c) {
    if (!c.indexed) return;
    c.indexed = false;
    if (c.targetKey) unlink(byKey_, c.targetKey, c, &TweenCore::prevByKey, &TweenCore::nextByKey);
    if (c.targetObject)
        unlink(byObject_, static_cast<const GameObject*>(c.targetObject), c, &TweenCore::prevByObject,
               &TweenCore::nextByObject);
}

// Looks the head up afresh each round, since finishing a sequence can unlink several tweens of
// this list and leave a saved next pointer stale. Each round removes at least the head, so the
// loop ends.
void TweenManager::onObjectDestroyed(GameObject& object) {
    // Finishing a tween takes it out of the list (a sequence takes its children too).
    for (auto it = byObject_.find(&object); it != byObject_.end(); it = byObject_.find(&object)) {
        TweenCore* c = it->second;
        c->finish();
        unindex(*c); // in case it was finished already
    }
}

int TweenManager::killByKey(const void* key, bool completeFirst) {
    auto found = byKey_.find(key);
    if (found == byKey_.end()) return 0;
    // The top-level tweens holding one with this key, in start order, as if all were
    // searched. Tweens that completion callbacks start are not among the ones asked for.
    std::vector<TweenCore*> roots;
    // Roots are gathered before anything is killed, because killing relinks the list being walked.
    for (TweenCore* c = found->second; c; c = c->nextByKey) {
        TweenCore* root = c;
        while (root->parent)
            root = root->parent;
        roots.push_back(root);
    }
    // The list runs newest first, so sorting by serial restores start order. It also puts equal
    // roots side by side for unique(): two matching children of one sequence give the same root
    // twice.
    std::sort(roots.begin(), roots.end(), [](TweenCore* a, TweenCore* b) { return a->serial < b->serial; });
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    int killed = 0;
    for (TweenCore* top : roots) {
        // Checked again here, since a completion callback of an earlier root may have finished
        // this one or put it into a sequence.
        if (top->parent || top->finished) continue;
        // A matching root goes as a whole and counts as one, whatever it holds.
        if (top->targetKey == key) {
            kill(*top, completeFirst);
            ++killed;
            continue;
        }
        // Here the root has another target and goes on; only matching tweens inside it stop,
        // without being completed even if completeFirst is set. Returning false after a match
        // skips its children, so a nested sequence with this key counts once.
        visitTree(*top, [&](TweenCore& c) {
            if (&c == top || c.targetKey != key) return true;
            c.finish();
            ++killed;
            return false;
        });
    }
    return killed;
}

int TweenManager::killAll(bool completeFirst) {
    int killed = 0;
    // The count is taken up front, so tweens started by completion callbacks during the loop are
    // left running.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore& c = *tweens_[i];
        if (c.parent || c.finished) continue;
        kill(c, completeFirst);
        ++killed;
    }
    return killed;
}

// Filters while counting because finished and adopted entries stay in the list until the next
// step() compacts it; the list's size alone could be too high.
size_t TweenManager::activeCount() const {
    return size_t(std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<TweenCore>& c) {
        return !c->finished && !c->parent;
    }));
}

} // namespace engine
