/*
 * Runs the frame loop and keeps object and component lifetimes consistent while hooks change the
 * lists being walked. A component that goes live gets places in the slot lists, waits in
 * unstarted_ for its start, and leaves null holes when it goes. Destruction works the same way:
 * objects are marked dead, taken out of their sibling lists in batches and parked in graveyard_.
 * endOfFrame() and shutdown() then compact the lists and release the memory, in that order, so
 * pointers and slots taken earlier in a frame hold until then.
 */
#include "engine/core/engine.h"

#include "engine/core/slot_pool.h"

#include <algorithm>
#include <stdexcept>

#include "engine/animation/skeleton_model.h"
#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"
#include "engine/core/log.h"
#include "engine/render/render_lists.h"
#include "engine/routines/routine.h"
#include "engine/tweens/tween_manager.h"

namespace engine {

// Members are built in the order the header declares them, so the scheduler and tween manager
// receive an engine whose render lists and object pool do not exist yet; their constructors may
// keep the reference but must not use those.
Engine::Engine()
    : sprites_(std::make_unique<AssetRegistry<SpriteData>>()),
      clips_(std::make_unique<AssetRegistry<AudioClipData>>()),
      skeletons_(std::make_unique<AssetRegistry<SkeletonModelData>>()),
      routines_(std::make_unique<RoutineScheduler>(*this)), tweens_(std::make_unique<TweenManager>(*this)),
      renderLists_(std::make_unique<RenderLists>()), objectPool_(std::make_shared<detail::SlotPool>()) {}

// shutdown() has to come first: destroying objects calls notifyDestroyed(), which uses both
// tweens_ and modules_.
Engine::~Engine() {
    shutdown();
    modules_.clear();
    moduleIndex_.clear();
    tweens_.reset();
    routines_.reset();
}

std::vector<std::shared_ptr<GameObject>>& Engine::siblingsOf(Transform* parent) {
    return parent ? parent->children_ : roots_;
}

// The sibling list becomes the owner and the caller gets a plain pointer. The parent link and list
// entry are in place before refreshActive(), so anything that runs on activation already sees the
// object in the tree.
GameObject* Engine::createObject(std::string name, Transform* parent) {
    auto obj = std::allocate_shared<GameObject>(detail::PoolAllocator<GameObject>(objectPool_), *this,
                                                std::move(name));
    GameObject* raw = obj.get();
    raw->transform_.parent_ = parent;
    siblingsOf(parent).push_back(std::move(obj));
    raw->refreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
    return raw;
}

namespace {
GameObject* findByName(const std::vector<std::shared_ptr<GameObject>>& list, std::string_view name) {
    for (auto& o : list) {
        // A dead or inactive object hides its whole subtree, not just itself.
        if (!o->isAlive() || !o->activeInHierarchy()) continue;
        if (o->name() == name) return o.get();
        if (auto* f = findByName(o->transform().children(), name)) return f;
    }
    return nullptr;
}
} // namespace

// For "UI/Panel/Button" each living root named "UI" is asked for "Panel/Button", and the search
// goes on to the next root of that name if one fails. Unlike a plain name, a path does not require
// the root to be active.
GameObject* Engine::find(std::string_view nameOrPath) const {
    auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) return findByName(roots_, nameOrPath);
    std::string_view first = nameOrPath.substr(0, slash);
    for (auto& r : roots_)
        if (r->isAlive() && r->name() == first)
            if (auto* f = r->find(nameOrPath.substr(slash + 1))) return f;
    return nullptr;
}

void Engine::LiveList::add(Component& c, int Component::*slot) {
    c.*slot = int(items.size());
    items.push_back(&c);
}

// The slot must still point back at this component, which makes the call harmless for one that is
// not in the list; unregisterLive() relies on that for components that neither update nor step.
void Engine::LiveList::remove(Component& c, int Component::*slot) {
    const int s = c.*slot;
    if (s >= 0 && size_t(s) < items.size() && items[size_t(s)] == &c) {
        items[size_t(s)] = nullptr;
        ++holes;
    }
    c.*slot = -1;
}

// Keeps the order and rewrites the slots: [A, null, B] becomes [A, B] and B's slot goes from 2 to
// 1. Running this during a pass over the list would shift entries under its index.
void Engine::LiveList::compact(int Component::*slot) {
    if (holes == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < items.size(); ++r) {
        if (!items[r]) continue;
        items[w] = items[r];
        items[w]->*slot = int(w);
        ++w;
    }
    items.resize(w);
    holes = 0;
}

void Engine::registerLive(Component& c) {
    c.live_ = true;
    live_.add(c, &Component::slot_);
    if (c.hooks_.update) updaters_.add(c, &Component::updateSlot_);
    if (c.hooks_.physicsStep) steppers_.add(c, &Component::stepSlot_);
    if (!c.started_) unstarted_.push_back({&c, live_.items.size() - 1});
}

// The entry in unstarted_ is left behind. It is recognised as stale later because its place in
// live_ no longer holds the component, and that test must come before reading the component, which
// may be gone.
void Engine::unregisterLive(Component& c) {
    live_.remove(c, &Component::slot_);
    updaters_.remove(c, &Component::updateSlot_);
    steppers_.remove(c, &Component::stepSlot_);
    c.live_ = false;
}

// Stale entries are filtered while the old slots are still valid, then live_ is compacted, then
// the survivors take their new slots. Without holes nothing moves, so unstarted_ can stay as it
// is.
void Engine::compactLive() {
    updaters_.compact(&Component::updateSlot_);
    steppers_.compact(&Component::stepSlot_);
    if (live_.holes == 0) return;
    // Still waiting for their start: the same components, at their new places below.
    size_t kept = 0;
    for (const Unstarted& u : unstarted_)
        if (live_.items[u.slot] == u.component && !u.component->started_) unstarted_[kept++] = u;
    unstarted_.resize(kept);
    live_.compact(&Component::slot_);
    for (Unstarted& u : unstarted_)
        u.slot = size_t(u.component->slot_);
}

void Engine::startUnstarted(size_t below) {
    // In live_ order, as a pass over live_ would; components made by these hooks (placed at
    // `below` or later) start later.
    const auto& live = live_.items;
    const size_t n = unstarted_.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy, because a start hook may make components live and so reallocate unstarted_.
        const Unstarted u = unstarted_[i];
        if (u.slot < below && live[u.slot] == u.component && !u.component->started_) runStart(*u.component);
    }
    std::erase_if(unstarted_, [&live](const Unstarted& u) {
        return live[u.slot] != u.component || u.component->started_;
    });
}

namespace {
// Heap order: the earliest due first, then the order destroy() was called in.
constexpr auto laterDestroy = [](const auto& a, const auto& b) {
    // Reversed on purpose: the standard heap functions keep the greatest element in front, and
    // here that must be the earliest.
    return a.due > b.due || (a.due == b.due && a.order > b.order);
};
} // namespace

// Due times are in game time, so a pause or time scale stretches the delay; a negative delay
// counts as 0.
void Engine::scheduleDestroy(GameObject& o, float delay) {
    pendingDestroy_.push_back({o.handle(), time_.gameTime + double(std::max(0.f, delay)), ++destroyOrder_});
    std::push_heap(pendingDestroy_.begin(), pendingDestroy_.end(), laterDestroy);
}

void Engine::detachDestroyed(GameObject& o) {
    if (destroyBatch_ > 0) {
        auto* list = &siblingsOf(o.transform_.parent_);
        // Comparing with the last entry only cheaply skips runs of siblings; endDestroyBatch()
        // removes the remaining duplicates.
        if (detachLater_.empty() || detachLater_.back() != list) detachLater_.push_back(list);
        return;
    }
    o.transform_.detachFromParent();
}

// Batches nest, and only the outermost one does the work.
void Engine::endDestroyBatch() {
    if (--destroyBatch_ > 0 || detachLater_.empty()) return;
    auto lists = std::move(detachLater_);
    detachLater_.clear();
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    // One pass per list however many of its entries died; their memory still goes at the
    // end of the frame.
    for (auto* list : lists)
        std::erase_if(*list, [this](std::shared_ptr<GameObject>& child) {
            if (child->isAlive()) return false;
            // Moved rather than dropped: a list still to be processed may belong to an object
            // removed here, and must stay in memory until its turn.
            graveyard_.push_back(std::move(child));
            return true;
        });
}

void Engine::finishDestroy(std::shared_ptr<void> keep) {
    graveyard_.push_back(std::move(keep));
}

void Engine::notifyDestroyed(GameObject& o) {
    tweens_->onObjectDestroyed(o);
    for (auto& m : modules_)
        m->onObjectDestroyed(o);
}

void Engine::runStart(Component& c) {
    // Set before the hook, so nothing the hook triggers can start the component a second time.
    c.started_ = true;
    c.onStarted();
}

void Engine::physicsStep() {
    time_.inPhysicsStep = true;
    float frameDelta = time_.deltaTime;
    // Code running in the step reads the fixed step as deltaTime; the frame's own value is put
    // back at the end.
    time_.deltaTime = time_.fixedDeltaTime;
    if (unstarted_.empty()) {
        // Components that become live during the pass step from the next one.
        const auto& steppers = steppers_.items;
        const size_t n = steppers.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = steppers[i]) c->physicsStep();
    } else {
        // Each start right before that component's first step; one that does not step
        // starts at the same place in live_ order.
        const auto& live = live_.items;
        const size_t n = live.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = live[i];
            if (c && !c->started_) runStart(*c);
            // Read again because the start hook may have taken the component out of live_, leaving
            // null here.
            c = live[i];
            if (c && c->live_ && c->hooks_.physicsStep) c->physicsStep();
        }
        startUnstarted(0); // only drops the started ones
    }
    for (size_t i = 0; i < modules_.size(); ++i)
        modules_[i]->onPhysicsStep(*this, time_.fixedDeltaTime);
    routines_->runPhysicsStepWaiters();
    time_.deltaTime = frameDelta;
    time_.inPhysicsStep = false;
}

namespace {
// How many components ahead the update loop loads (a component's update is often short, and
// memory far), once there are enough of them to outgrow the core's caches.
constexpr size_t kUpdateAhead = 24, kUpdateAheadFrom = 2048;
} // namespace

// The caller counts n before start hooks run, so later arrivals lie beyond it. Entries removed
// during the pass read as null, and indexing survives a reallocation of the list.
template <bool LoadAhead> void Engine::runUpdates(size_t n) {
    const auto& updaters = updaters_.items;
    for (size_t i = 0; i < n; ++i) {
        // Loaded a few components ahead: with many of them the loop waits on memory.
        if constexpr (LoadAhead)
            if (i + kUpdateAhead < n)
                if (const Component* ahead = updaters[i + kUpdateAhead]) {
                    __builtin_prefetch(ahead);
                    __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 64);
                }
        if (Component* c = updaters[i]; c && c->started_) c->update();
    }
}

void Engine::frame(float realDt) {
    if (realDt < 0) realDt = 0;
    ++time_.frameCount;
    time_.unscaledDeltaTime = realDt;
    time_.realTime += double(realDt);
    // The cap applies before the multipliers: with a maximum of 0.1, time scale 1 and game speed
    // 4, a real 0.25 s gives 0.4 s of game time, while realTime advances by the full 0.25.
    time_.deltaTime = std::min(realDt, time_.maximumDeltaTime) * time_.timeScale * time_.gameSpeed;
    time_.gameTime += double(time_.deltaTime);

    // Indexed, so a hook may add a module without invalidating the loop; the new one is reached in
    // the same pass.
    for (size_t i = 0; i < modules_.size(); ++i)
        modules_[i]->onFrameBegin(*this);

    physicsAccumulator_ += double(time_.deltaTime);
    const double step = double(time_.fixedDeltaTime);
    // The remainder carries over: with a step of 0.02 and frames of 0.05, the first frame runs two
    // steps and keeps 0.01, the next runs three. The small tolerance stops rounding from delaying
    // a step by a frame, and a step of zero runs none instead of looping for ever.
    while (step > 0 && physicsAccumulator_ + 1e-9 >= step) {
        physicsAccumulator_ -= step;
        physicsStep();
    }

    {
        // Components made live by the start hooks start and update from the next frame.
        const size_t n = updaters_.items.size();
        if (!unstarted_.empty()) startUnstarted(live_.items.size());
        if (n >= kUpdateAheadFrom)
            runUpdates<true>(n);
        else
            runUpdates<false>(n);
    }

    routines_->runFrame();
    tweens_->step();
    for (size_t i = 0; i < modules_.size(); ++i)
        modules_[i]->onFrameEnd(*this);
    endOfFrame();
    for (size_t i = 0; i < modules_.size(); ++i)
        modules_[i]->onRender(*this);
}

void Engine::endOfFrame() {
    if (!pendingDestroy_.empty() && pendingDestroy_.front().due <= time_.gameTime) {
        // Those due now, in the order they were asked for; destructions asked for by their
        // hooks wait for the next frame.
        dueDestroy_.clear();
        while (!pendingDestroy_.empty() && pendingDestroy_.front().due <= time_.gameTime) {
            std::pop_heap(pendingDestroy_.begin(), pendingDestroy_.end(), laterDestroy);
            dueDestroy_.push_back(std::move(pendingDestroy_.back()));
            pendingDestroy_.pop_back();
        }
        // The heap yields them by due time, so they are sorted again: if A was requested before B
        // but falls due slightly after it, and both are due in this frame, A still goes first.
        std::sort(dueDestroy_.begin(), dueDestroy_.end(), [](auto& a, auto& b) { return a.order < b.order; });
        beginDestroyBatch();
        for (auto& p : dueDestroy_)
            if (auto* o = p.object.get()) o->destroyNow();
        endDestroyBatch();
        dueDestroy_.clear();
    }
    if (pendingScene_ >= 0) {
        int index = pendingScene_;
        // Cleared before loading, so a loadScene() call made while this scene is built stays
        // pending for the next frame.
        pendingScene_ = -1;
        performSceneLoad(index);
    }
    routines_->collect();
    compactLive();
    // Released last: hooks above may still have touched these objects.
    while (!graveyard_.empty()) {
        // Taken into a local first, since destructors may add to graveyard_ while it is being
        // emptied; the loop repeats until nothing new arrives.
        auto g = std::move(graveyard_);
        g.clear();
    }
}

void Engine::registerScene(int buildIndex, std::string name, SceneBuilder builder) {
    scenes_[buildIndex] = {std::move(name), std::move(builder)};
}

// The index is checked here, so a bad one fails at the caller rather than at the end of the frame.
// A later call in the same frame replaces the earlier request.
void Engine::loadScene(int buildIndex) {
    if (!scenes_.contains(buildIndex))
        throw std::out_of_range("no scene is registered under build index " + std::to_string(buildIndex));
    pendingScene_ = buildIndex;
}

std::string Engine::sceneName(int buildIndex) const {
    auto it = scenes_.find(buildIndex);
    return it == scenes_.end() ? std::string{} : it->second.name;
}

void Engine::performSceneLoad(int index) {
    if (activeScene_ >= 0) sceneUnloading.invoke(activeScene_);
    // A copy, since destroy hooks may add or move root objects during the loop.
    auto old = roots_;
    beginDestroyBatch();
    for (auto& o : old)
        if (!o->persistent() && o->isAlive()) o->destroyNow();
    endDestroyBatch();
    log::debug("scene " + std::to_string(index) + " (" + sceneName(index) + ") loading");
    // Set before the signal and the builder, so both see the new index from activeScene().
    activeScene_ = index;
    sceneBuilding.invoke(index);
    scenes_.at(index).builder(*this);
    sceneLoaded.invoke(index);
}

void Engine::removeModule(EngineModule* m) {
    std::erase_if(modules_, [m](auto& p) { return p.get() == m; });
    // Compares addresses only, as the module may already have been freed by the line above.
    std::erase_if(moduleIndex_, [m](auto& kv) { return kv.second == m; });
}

void Engine::shutdown() {
    auto old = roots_;
    beginDestroyBatch();
    for (auto& o : old)
        if (o->isAlive()) o->destroyNow();
    endDestroyBatch();
    // Also drops requests made by the hooks that just ran.
    pendingDestroy_.clear();
    if (routines_) routines_->collect();
    compactLive();
    while (!graveyard_.empty()) {
        auto g = std::move(graveyard_);
        g.clear();
    }
}

} // namespace engine
