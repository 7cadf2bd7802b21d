/*
 * Runs coroutines as tasks, and delayed calls beside them, on the engine's game and real clocks. A
 * task's leaf is the innermost coroutine it is suspended in: awaiting a child moves the leaf down,
 * and the child's end moves it back up. An awaiter writes its wait into the task, enqueue() files
 * the task under that wait, and runFrame() or runPhysicsStepWaiters() takes it out and resumes it.
 * Ended tasks are first retired; collect() destroys their frames once depth_ is back to zero,
 * since a coroutine may stop itself while it runs.
 */
#include "engine/routines/routine.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle_ h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        // Finished inside the parent's await_suspend: just return there.
        if (p.runningInline) return std::noop_coroutine();
        // Must precede the parent's run: resume() continues at the leaf, and a leaf left here
        // would be a finished coroutine.
        if (p.task) p.task->leaf = Handle_::from_address(p.continuation.address());
        return p.continuation;
    }
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
}

// Runs the child at once. Returning false lets the parent go on without suspending, which happens
// when the child reaches its end without a wait.
bool Routine::await_suspend(Handle_ parent) {
    auto& child = h_.promise();
    child.task = parent.promise().task;
    child.continuation = parent;
    if (child.task) child.task->leaf = h_;
    child.runningInline = true;
    h_.resume();
    // Cleared after the first run, because a child that suspended will end under a later resume()
    // and must then transfer to the parent itself.
    child.runningInline = false;
    if (!h_.done()) return true;
    if (child.task) child.task->leaf = parent;
    return false;
}

// Rethrows the child's failure at the parent's co_await, so an uncaught error climbs one level at
// a time to the root.
void Routine::await_resume() {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

void WaitAwaiter::await_suspend(Routine::Handle_ h) const {
    RoutineTask* t = h.promise().task;
    if (!t) return;
    // The routine's own engine: another engine's clocks may be far ahead or behind.
    const Time& time = t->scheduler->engine().time();
    t->wait = kind;
    t->clock = clock;
    // The frame number keeps a timed or next-frame wait from ending in the frame it began; 0.5
    // seconds asked for at 10.0 is due at 10.5.
    t->frame = time.frameCount;
    t->due = time.now(clock) + double(seconds);
    t->predicate = predicate;
}

namespace {
bool byId(const RoutineTask* a, const RoutineTask* b) {
    return a->id < b->id;
}
// Routines wake in the order they were started, whichever queue they come from.
void sortById(std::vector<RoutineTask*>& v) {
    if (!std::is_sorted(v.begin(), v.end(), byId)) std::sort(v.begin(), v.end(), byId);
}
} // namespace

namespace detail {
namespace {
// Standard heaps keep the greatest entry on top, so the order is reversed to bring up the earliest
// due. Equal times go by id: of ids 7 and 5 both due at 2.0, 5 comes out first.
bool later(const WakeQueue::Entry& a, const WakeQueue::Entry& b) {
    return a.due > b.due || (a.due == b.due && a.id > b.id);
}
} // namespace

void WakeQueue::push(Entry e) {
    items_.push_back(e);
    std::push_heap(items_.begin(), items_.end(), later);
}

WakeQueue::Entry WakeQueue::pop() {
    std::pop_heap(items_.begin(), items_.end(), later);
    Entry e = items_.back();
    items_.pop_back();
    return e;
}

void WakeQueue::rebuild() {
    std::make_heap(items_.begin(), items_.end(), later);
    stale_ = 0;
}
} // namespace detail

void RoutineScheduler::WaitList::add(RoutineTask* t, RoutineTask::Queue q) {
    t->queue = q;
    t->queueIndex = items.size();
    items.push_back(t);
}

// Fills the gap with the last task instead of shifting: taking B from A, B, C, D leaves A, D, C
// with D at index 1. List order is therefore not start order, which is why woken tasks are sorted
// by id.
void RoutineScheduler::WaitList::remove(RoutineTask* t) {
    RoutineTask* last = items.back();
    items[t->queueIndex] = last;
    last->queueIndex = t->queueIndex;
    items.pop_back();
    t->queue = RoutineTask::Queue::None;
}

RoutineScheduler::~RoutineScheduler() {
    // Destroying a frame may run code that starts or stops routines: empty everything first.
    while (!tasks_.empty()) {
        // With the map emptied first, a stop() from a frame being destroyed finds no task, and a
        // start() adds to the fresh map for another round of the loop.
        auto all = std::move(tasks_);
        tasks_.clear();
        for (auto& [id, t] : all) {
            t.stopped = true;
            t.retired = true;
        }
        gameTimed_.clear();
        realTimed_.clear();
        nextFrame_.items.clear();
        poll_.items.clear();
        physics_.items.clear();
        retired_.clear();
        running_ = 0;
        all.clear();
    }
}

// Runs the routine up to its first wait before returning, so the handle may already name a
// finished one. An invalid or completed routine gives an empty handle.
RoutineHandle RoutineScheduler::start(Routine routine, Component* owner) {
    if (!routine.valid() || routine.done()) return {};
    const std::uint64_t id = ++nextId_;
    RoutineTask& t = tasks_[id];
    t.id = id;
    t.scheduler = this;
    t.root = std::move(routine);
    t.leaf = t.root.h_;
    t.root.h_.promise().task = &t;
    t.owner = owner;
    if (owner) {
        t.ownerHandle = owner->handle();
        t.nextOwned = owner->routines_;
        if (t.nextOwned) t.nextOwned->prevOwned = &t;
        owner->routines_ = &t;
    }
    ++running_;
    resume(&t);
    return RoutineHandle(id);
}

// Ended tasks are still found until collect() removes them, so callers check the stopped and
// finished flags too.
RoutineTask* RoutineScheduler::findTask(std::uint64_t id) const {
    auto it = tasks_.find(id);
    return it == tasks_.end() ? nullptr : const_cast<RoutineTask*>(&it->second);
}

void RoutineScheduler::stop(const RoutineHandle& h) {
    if (auto* t = findTask(h.id())) stopTask(t);
}

void RoutineScheduler::stopTask(RoutineTask* t) {
    if (t->stopped || t->finished) return;
    t->stopped = true;
    retire(t);
}

void RoutineScheduler::stopOwnedBy(Component* owner) {
    // Each stop takes the routine out of the owner's list.
    while (owner && owner->routines_)
        stopTask(owner->routines_);
}

bool RoutineScheduler::isRunning(const RoutineHandle& h) const {
    auto* t = findTask(h.id());
    return t && !t->stopped && !t->finished;
}

void RoutineScheduler::unqueue(RoutineTask* t) {
    using Q = RoutineTask::Queue;
    switch (t->queue) {
    case Q::None:
        return;
    case Q::GameTime:
        // The heap entry is left in place; with the task's queue set to None below, timedTask()
        // rejects it later.
        gameTimed_.forget();
        break;
    case Q::RealTime:
        realTimed_.forget();
        break;
    case Q::NextFrame:
        nextFrame_.remove(t);
        break;
    case Q::Poll:
        poll_.remove(t);
        break;
    case Q::PhysicsStep:
        physics_.remove(t);
        break;
    }
    t->queue = Q::None;
}

void RoutineScheduler::enqueue(RoutineTask* t) {
    using Q = RoutineTask::Queue;
    switch (t->wait) {
    case WaitKind::Seconds:
        t->queue = t->clock == Clock::Game ? Q::GameTime : Q::RealTime;
        // The serial ties an entry to one wait: after the task moves on to serial 4, an entry
        // pushed with 3 no longer counts.
        timed(t->clock).push({t->due, t->id, ++t->waitSerial});
        break;
    case WaitKind::NextFrame:
        nextFrame_.add(t, Q::NextFrame);
        break;
    case WaitKind::PhysicsStep:
        physics_.add(t, Q::PhysicsStep);
        break;
    case WaitKind::Until:
    case WaitKind::None: // suspended on something else: looked at every routine phase
        poll_.add(t, Q::Poll);
        break;
    }
}

// Out of its queue and its owner's set; its frame is destroyed by the next collect().
void RoutineScheduler::retire(RoutineTask* t) {
    // A second pass would lower running_ twice and list the task twice for collect().
    if (t->retired) return;
    t->retired = true;
    unqueue(t);
    if (t->owner) {
        if (t->nextOwned) t->nextOwned->prevOwned = t->prevOwned;
        if (t->prevOwned)
            t->prevOwned->nextOwned = t->nextOwned;
        else if (!t->ownerHandle.weak().expired()) // the owner's memory may be gone already
            t->owner->routines_ = t->nextOwned;
        t->prevOwned = t->nextOwned = nullptr;
    }
    --running_;
    retired_.push_back(t);
}

void RoutineScheduler::resume(RoutineTask* t) {
    if (t->owner && t->ownerHandle.gone()) stopTask(t);
    if (t->stopped || t->finished) return;
    t->wait = WaitKind::None;
    t->predicate = nullptr;
    ++depth_;
    t->leaf.resume();
    --depth_;
    if (t->finished) {
        // A failure anywhere in the chain ends up in the root once it has propagated.
        auto& rootPromise = t->root.h_.promise();
        if (rootPromise.error) {
            const Component* owner = t->ownerHandle.get();
            reportCallbackFailure("routine",
                                  owner ? sourceOf(*owner) : std::string(t->owner ? "(gone)" : "(no owner)"),
                                  rootPromise.error);
        }
        retire(t);
    } else if (!t->stopped) {
        // A routine stopped during its own run was retired then and must stay out of the queues.
        enqueue(t);
    }
}

RoutineTask* RoutineScheduler::timedTask(Clock c, const detail::WakeQueue::Entry& e) const {
    const auto queue = c == Clock::Game ? RoutineTask::Queue::GameTime : RoutineTask::Queue::RealTime;
    RoutineTask* t = findTask(e.id);
    return t && t->queue == queue && t->waitSerial == e.serial ? t : nullptr;
}

void RoutineScheduler::takeDueTimed(Clock c, std::int64_t frame) {
    auto& q = timed(c);
    q.compactIfStale([&](const detail::WakeQueue::Entry& e) { return timedTask(c, e) != nullptr; });
    const double now = engine_.time().now(c);
    deferred_.clear();
    while (!q.empty() && q.top().due <= now) {
        const detail::WakeQueue::Entry e = q.pop();
        RoutineTask* t = timedTask(c, e);
        if (!t) {
            q.dropped();
            continue;
        }
        // A wait that began in this frame ends in a later one, even when its time is up.
        if (t->frame >= frame) {
            // Put back after the loop: pushed now, the entry would be on top again and the loop
            // would not end.
            deferred_.push_back(e);
            continue;
        }
        t->queue = RoutineTask::Queue::None;
        due_.push_back(t);
    }
    for (const auto& e : deferred_)
        q.push(e);
}

void RoutineScheduler::runFrame() {
    const Time& time = engine_.time();
    const std::int64_t frame = time.frameCount;
    // Keeps retired tasks in memory, since due_ holds plain pointers to tasks that an earlier
    // routine may stop.
    ++depth_;
    // What is due now; routines that start waiting during this phase wait for the next one.
    due_.clear();
    takeDueTimed(Clock::Game, frame);
    takeDueTimed(Clock::Real, frame);
    if (!nextFrame_.items.empty()) {
        auto& items = nextFrame_.items;
        size_t kept = 0;
        for (RoutineTask* t : items) {
            if (t->frame < frame) {
                t->queue = RoutineTask::Queue::None;
                due_.push_back(t);
            } else {
                // remove() relies on this index, so it follows the task as kept ones close up: of
                // frames 7, 8, 7 during frame 8, the middle one moves to index 0.
                t->queueIndex = kept;
                items[kept++] = t;
            }
        }
        items.resize(kept);
    }
    for (RoutineTask* t : poll_.items) {
        t->queue = RoutineTask::Queue::None;
        due_.push_back(t);
    }
    poll_.items.clear();
    sortById(due_);
    // By index: due_ is not touched while routines run, but keep it simple to read.
    for (size_t i = 0; i < due_.size(); ++i) {
        RoutineTask* t = due_[i];
        if (t->stopped || t->finished) continue;
        if (t->owner && t->ownerHandle.gone()) {
            stopTask(t);
            continue;
        }
        // Conditions are checked in start order with the routines, as they come.
        if (t->wait == WaitKind::Until && t->predicate && !t->predicate()) {
            if (!t->stopped) poll_.add(t, RoutineTask::Queue::Poll);
            continue;
        }
        resume(t);
    }
    due_.clear();

    // Delayed calls: only those due now; calls added by these calls wait for the next phase.
    dueCalls_.clear();
    // Coming after the routines, a call they make with a delay of 0 is already due in this phase.
    for (Clock c : {Clock::Game, Clock::Real}) {
        auto& q = callQueue(c);
        q.compactIfStale([&](const detail::WakeQueue::Entry& e) { return calls_.contains(e.id); });
        const double now = time.now(c);
        while (!q.empty() && q.top().due <= now) {
            const DelayedCallId id = q.pop().id;
            if (auto it = calls_.find(id); it != calls_.end()) {
                // Its heap entry is gone, so a cancel() from an earlier call must not count it
                // with forget().
                it->second.queued = false;
                dueCalls_.push_back(id);
            } else {
                q.dropped();
            }
        }
    }
    // Calls run by id, the order in which delay() was called, not by due time: id 4 due at 2.0
    // goes before id 9 due at 1.0 when both are up.
    if (!std::is_sorted(dueCalls_.begin(), dueCalls_.end())) std::sort(dueCalls_.begin(), dueCalls_.end());
    for (DelayedCallId id : dueCalls_) {
        auto it = calls_.find(id);
        if (it == calls_.end()) continue; // cancelled by an earlier call
        // Moved out and erased before running, so the function can add or cancel calls without
        // touching its own entry.
        auto fn = std::move(it->second.fn);
        auto alive = std::move(it->second.targetAlive);
        auto source = std::move(it->second.source);
        calls_.erase(it);
        if (alive && !alive()) continue;
        try {
            fn();
        } catch (...) {
            reportCallbackFailure("delayed call", source ? source() : std::string("(unnamed)"),
                                  std::current_exception());
        }
    }
    dueCalls_.clear();
    --depth_;
    collect();
}

void RoutineScheduler::runPhysicsStepWaiters() {
    if (physics_.items.empty()) return;
    ++depth_;
    due_.clear();
    // The swap leaves the list empty, so routines that wait for physics again while running are
    // taken by the next step. due_ is shared with runFrame(), so this must not be called from
    // inside it.
    due_.swap(physics_.items);
    for (RoutineTask* t : due_)
        t->queue = RoutineTask::Queue::None;
    sortById(due_);
    for (size_t i = 0; i < due_.size(); ++i)
        resume(due_[i]);
    due_.clear();
    --depth_;
}

void RoutineScheduler::collect() {
    if (depth_ > 0 || retired_.empty()) return;
    // Destroying a frame can run destructors that start or stop routines: take the dead
    // tasks out first.
    std::vector<decltype(tasks_)::node_type> dead;
    dead.reserve(retired_.size());
    for (RoutineTask* t : retired_)
        dead.push_back(tasks_.extract(t->id));
    // Emptied before the frames die, so tasks retired by their destructors are kept for a later
    // collect().
    retired_.clear();
    dead.clear();
}

DelayedCallId RoutineScheduler::delay(float seconds, Clock clock, std::function<void()> fn,
                                      std::function<bool()> targetAlive,
                                      std::function<std::string()> source) {
    const DelayedCallId id = ++nextId_;
    Call& call = calls_[id];
    call.id = id;
    call.clock = clock;
    call.due = engine_.time().now(clock) + double(seconds);
    call.fn = std::move(fn);
    call.targetAlive = std::move(targetAlive);
    call.source = std::move(source);
    callQueue(clock).push({call.due, id, 0});
    return id;
}

// The heap entry stays behind and is dropped later, when no call matches its id. An id that is
// unknown or has already run does nothing.
void RoutineScheduler::cancel(DelayedCallId id) {
    auto it = calls_.find(id);
    if (it == calls_.end()) return;
    if (it->second.queued) callQueue(it->second.clock).forget();
    calls_.erase(it);
}

} // namespace engine
