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
        if (p.task) p.task->leaf = Handle_::from_address(p.continuation.address());
        return p.continuation;
    }
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
}

bool Routine::await_suspend(Handle_ parent) {
    auto& child = h_.promise();
    child.task = parent.promise().task;
    child.continuation = parent;
    if (child.task) child.task->leaf = h_;
    child.runningInline = true;
    h_.resume();
    child.runningInline = false;
    if (!h_.done()) return true;
    if (child.task) child.task->leaf = parent;
    return false;
}

void Routine::await_resume() {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

void WaitAwaiter::await_suspend(Routine::Handle_ h) const {
    RoutineTask* t = h.promise().task;
    if (!t) return;
    const Engine& e = t->scheduler->engine();
    t->wait = kind;
    t->clock = clock;
    t->frame = e.time().frameCount;
    t->until = e.time().now(clock) + double(seconds);
    t->predicate = predicate;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& t : tasks_)
        t->stopped = true;
    tasks_.clear();
}

RoutineHandle RoutineScheduler::start(Routine routine, Component* owner) {
    if (!routine.valid() || routine.done()) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = ++nextId_;
    task->scheduler = this;
    task->root = std::move(routine);
    task->leaf = task->root.h_;
    task->root.h_.promise().task = task.get();
    task->owner = owner;
    if (owner) {
        task->ownerHandle = owner->handle();
        ++owner->routineCount_;
    }
    RoutineHandle h(task->id);
    tasks_.push_back(std::move(task));
    resume(tasks_.size() - 1);
    return h;
}

RoutineTask* RoutineScheduler::findTask(std::uint64_t id) const {
    for (auto& t : tasks_)
        if (t->id == id) return t.get();
    return nullptr;
}

void RoutineScheduler::stop(const RoutineHandle& h) {
    if (auto* t = findTask(h.id())) t->stopped = true;
}

void RoutineScheduler::stopOwnedBy(const Component* owner) {
    if (!owner || owner->routineCount_ == 0) return;
    for (auto& t : tasks_)
        if (t->owner == owner) t->stopped = true;
}

bool RoutineScheduler::isRunning(const RoutineHandle& h) const {
    auto* t = findTask(h.id());
    return t && !t->stopped && !t->finished;
}

size_t RoutineScheduler::runningCount() const {
    return size_t(
        std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->stopped && !t->finished; }));
}

bool RoutineScheduler::ready(const RoutineTask& t) const {
    const Time& time = engine_.time();
    switch (t.wait) {
    case WaitKind::None:
        return true;
    case WaitKind::NextFrame:
        return time.frameCount > t.frame;
    case WaitKind::Seconds:
        return time.now(t.clock) >= t.until && time.frameCount > t.frame;
    case WaitKind::Until:
        return !t.predicate || t.predicate();
    case WaitKind::PhysicsStep:
        return false;
    }
    return false;
}

void RoutineScheduler::resume(size_t index) {
    RoutineTask* t = tasks_[index].get();
    if (t->owner && t->ownerHandle.gone()) t->stopped = true;
    if (t->stopped || t->finished) return;
    t->wait = WaitKind::None;
    t->predicate = nullptr;
    ++running_;
    t->leaf.resume();
    --running_;
    // A failure anywhere in the chain ends up in the root once it has propagated.
    auto& rootPromise = t->root.h_.promise();
    if (t->finished && rootPromise.error) {
        try {
            std::rethrow_exception(rootPromise.error);
        } catch (const std::exception& ex) {
            log::error(std::string("routine failed: ") + ex.what());
        } catch (...) {
            log::error("routine failed with an unknown error");
        }
    }
}

void RoutineScheduler::runFrame() {
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineTask* t = tasks_[i].get();
        if (t->stopped || t->finished || t->wait == WaitKind::PhysicsStep) continue;
        if (ready(*t)) resume(i);
    }
    // Delayed calls: only those due; calls added meanwhile wait for the next phase.
    const Time& time = engine_.time();
    const size_t m = calls_.size();
    for (size_t i = 0; i < m; ++i) {
        if (calls_[i].cancelled || time.now(calls_[i].clock) < calls_[i].due) continue;
        calls_[i].cancelled = true;
        if (calls_[i].targetAlive && !calls_[i].targetAlive()) continue;
        auto fn = std::move(calls_[i].fn);
        fn();
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
    collect();
}

void RoutineScheduler::runPhysicsStepWaiters() {
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineTask* t = tasks_[i].get();
        if (t->stopped || t->finished || t->wait != WaitKind::PhysicsStep) continue;
        resume(i);
    }
}

void RoutineScheduler::collect() {
    if (running_ > 0) return;
    // Destroying a frame can run destructors that start or stop routines: take the dead
    // tasks out first.
    std::vector<std::unique_ptr<RoutineTask>> dead;
    for (auto& t : tasks_) {
        if (t->owner && t->ownerHandle.gone()) t->stopped = true;
        if (t->stopped || t->finished) {
            if (t->owner && !t->ownerHandle.weak().expired()) --t->owner->routineCount_;
            dead.push_back(std::move(t));
        }
    }
    std::erase_if(tasks_, [](auto& t) { return !t; });
    dead.clear();
}

DelayedCallId RoutineScheduler::delay(float seconds, Clock clock, std::function<void()> fn,
                                      std::function<bool()> targetAlive) {
    DelayedCallId id = ++nextId_;
    calls_.push_back({id, clock, engine_.time().now(clock) + double(seconds), std::move(fn),
                      std::move(targetAlive), false});
    return id;
}

void RoutineScheduler::cancel(DelayedCallId id) {
    for (auto& c : calls_)
        if (c.id == id) c.cancelled = true;
}

size_t RoutineScheduler::pendingCalls() const {
    return size_t(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.cancelled; }));
}

} // namespace engine
