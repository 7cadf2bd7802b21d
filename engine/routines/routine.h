// Routines: frame-stepped sequences written as C++20 coroutines.
//
//   Routine Blink(Image* img) {            // a member function or a free function
//       for (int i = 0; i < 3; ++i) {
//           co_await waitSeconds(0.2f);    // game time
//           co_await waitRealSeconds(0.1f);
//           co_await nextFrame();
//           co_await waitUntil([&] { return ready; });
//           co_await Other();              // nested routine, runs to completion
//       }
//   }
//   component->startRoutine(Blink(img));
//
// A started routine runs synchronously up to its first wait. Routines are owned by a
// component and stop when it is destroyed or its object deactivated; a stopped routine is
// never resumed and its frame is destroyed at the end of the routine phase.
//
// Pitfall: a lambda coroutine with captures that is called at once dangles (the lambda
// object dies before the coroutine runs). Pass what it needs as parameters instead.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/callback_guard.h"
#include "engine/core/handle.h"
#include "engine/core/time.h"

namespace engine {

class Component;
class Engine;
class RoutineScheduler;
struct RoutineTask;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle_ = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle_ h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;
        bool runningInline = false; // started by an awaiting routine and not yet suspended

        Routine get_return_object() { return Routine(Handle_::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    bool valid() const { return bool(h_); }
    bool done() const { return !h_ || h_.done(); }

    // Awaiting a routine runs it as part of the awaiting one. A child that completes without
    // waiting hands control straight back (no suspension), so loops over such children do
    // not grow the stack even where the compiler makes no tail calls (sanitizer builds).
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    bool await_suspend(Handle_ parent);
    void await_resume();

private:
    friend class RoutineScheduler;
    explicit Routine(Handle_ h) : h_(h) {}
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle_ h_;
};

enum class WaitKind { None, NextFrame, Seconds, Until, PhysicsStep };

class RoutineScheduler;

// One started routine and what it waits for. The scheduler's bookkeeping lives here too, so
// a routine leaves its wake-up queue and its owner's list without a search.
struct RoutineTask {
    enum class Queue : std::uint8_t { None, GameTime, RealTime, NextFrame, Poll, PhysicsStep };

    std::uint64_t id = 0;
    RoutineScheduler* scheduler = nullptr;
    Routine root;
    Routine::Handle_ leaf;
    Component* owner = nullptr;
    Handle<Component> ownerHandle;
    WaitKind wait = WaitKind::None;
    Clock clock = Clock::Game;
    double due = 0;         // Seconds: the clock time it waits for
    std::int64_t frame = 0; // frame in which the wait began
    std::function<bool()> predicate;
    bool finished = false;
    bool stopped = false;
    bool retired = false; // out of every queue and set, waiting to be collected
    Queue queue = Queue::None;
    std::size_t queueIndex = 0;   // in a list
    std::uint64_t waitSerial = 0; // tells this wait's entry in a time queue from older ones
    RoutineTask* prevOwned = nullptr;
    RoutineTask* nextOwned = nullptr;
};

// Identifies a started routine; stays valid (and harmless) after the routine ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    bool valid() const { return id_ != 0; }

private:
    std::uint64_t id_ = 0;
};

// --- awaitables
struct WaitAwaiter {
    WaitKind kind;
    Clock clock = Clock::Game;
    float seconds = 0;
    std::function<bool()> predicate;

    bool await_ready() const { return kind == WaitKind::Until && predicate && predicate(); }
    void await_suspend(Routine::Handle_ h) const;
    void await_resume() const noexcept {}
};

// Resumes in the routine phase of the next frame.
inline WaitAwaiter nextFrame() {
    return {WaitKind::NextFrame, Clock::Game, 0, {}};
}
// Resumes in the first routine phase at which `seconds` of game time have passed.
inline WaitAwaiter waitSeconds(float seconds) {
    return {WaitKind::Seconds, Clock::Game, seconds, {}};
}
inline WaitAwaiter waitRealSeconds(float seconds) {
    return {WaitKind::Seconds, Clock::Real, seconds, {}};
}
inline WaitAwaiter waitFor(float seconds, Clock clock) {
    return {WaitKind::Seconds, clock, seconds, {}};
}
// Goes on at once if the condition already holds, else checks it every routine phase.
inline WaitAwaiter waitUntil(std::function<bool()> condition) {
    return {WaitKind::Until, Clock::Game, 0, std::move(condition)};
}
// Resumes right after the next physics step's simulation and contacts.
inline WaitAwaiter waitPhysicsStep() {
    return {WaitKind::PhysicsStep, Clock::Game, 0, {}};
}

using DelayedCallId = std::uint64_t;

namespace detail {
// Entries by due time, earliest first (then by id, the order they were made in). Entries
// that are no longer wanted are not searched for: they are dropped when they come up, or all
// at once when they are half of the queue.
class WakeQueue {
public:
    struct Entry {
        double due;
        std::uint64_t id;
        std::uint64_t serial;
    };
    bool empty() const { return items_.empty(); }
    const Entry& top() const { return items_.front(); }
    void push(Entry e);
    Entry pop();
    // One entry in the queue is no longer wanted.
    void forget() { ++stale_; }
    // An entry taken off turned out to be unwanted.
    void dropped() {
        if (stale_ > 0) --stale_;
    }
    template <class Wanted> void compactIfStale(Wanted&& wanted) {
        if (stale_ < 64 || stale_ * 2 < items_.size()) return;
        std::erase_if(items_, [&](const Entry& e) { return !wanted(e); });
        rebuild();
    }
    void clear() {
        items_.clear();
        stale_ = 0;
    }

private:
    void rebuild();
    std::vector<Entry> items_;
    std::size_t stale_ = 0;
};
} // namespace detail

// Runs the routines and delayed calls of one engine. Waiting routines sit in wake-up order
// (a queue by due time per clock, a list for the next frame, one for physics steps; only
// condition waits are polled), so a frame touches only what is due; each owner's routines
// form a set, so stopping them costs only their own number.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    Engine& engine() const { return engine_; }

    RoutineHandle start(Routine routine, Component* owner);
    void stop(const RoutineHandle& h);
    void stopOwnedBy(Component* owner);
    bool isRunning(const RoutineHandle& h) const;
    size_t runningCount() const { return running_; }

    // Calls `fn` once `seconds` of the given clock have passed (in the routine phase). With a
    // target, the call is dropped if the target is gone by then; an error the call raises is
    // logged with the target's name (`source`, when given, names it otherwise).
    DelayedCallId delay(float seconds, Clock clock, std::function<void()> fn,
                        std::function<bool()> targetAlive = {}, std::function<std::string()> source = {});
    template <class T>
    DelayedCallId delay(float seconds, Clock clock, std::function<void()> fn, const Handle<T>& target) {
        return delay(
            seconds, clock, std::move(fn), [target] { return !target.gone(); },
            [target] { return target.gone() ? std::string("(gone)") : sourceOf(*target.get()); });
    }
    void cancel(DelayedCallId id);
    size_t pendingCalls() const { return calls_.size(); }

    // Engine hooks.
    void runFrame();
    void runPhysicsStepWaiters();
    // Destroys the frames of routines that finished or were stopped.
    void collect();

private:
    struct Call {
        DelayedCallId id;
        Clock clock;
        double due;
        std::function<void()> fn;
        std::function<bool()> targetAlive;
        std::function<std::string()> source;
        bool queued = true; // its entry is still in a queue
    };
    // Waiting routines in no particular order (swap-removal); sorted by id when taken.
    struct WaitList {
        std::vector<RoutineTask*> items;
        void add(RoutineTask* t, RoutineTask::Queue q);
        void remove(RoutineTask* t);
    };

    void resume(RoutineTask* t);
    void enqueue(RoutineTask* t);
    void unqueue(RoutineTask* t);
    void retire(RoutineTask* t);
    void stopTask(RoutineTask* t);
    RoutineTask* findTask(std::uint64_t id) const;
    detail::WakeQueue& timed(Clock c) { return c == Clock::Game ? gameTimed_ : realTimed_; }
    detail::WakeQueue& callQueue(Clock c) { return c == Clock::Game ? gameCalls_ : realCalls_; }
    RoutineTask* timedTask(Clock c, const detail::WakeQueue::Entry& e) const;
    void takeDueTimed(Clock c, std::int64_t frame);

    Engine& engine_;
    std::unordered_map<std::uint64_t, RoutineTask> tasks_;
    detail::WakeQueue gameTimed_, realTimed_;
    WaitList nextFrame_, poll_, physics_;
    std::vector<RoutineTask*> retired_;
    std::vector<RoutineTask*> due_;                  // reused by each phase
    std::vector<detail::WakeQueue::Entry> deferred_; // reused: due, but began waiting this frame
    std::uint64_t nextId_ = 0;
    size_t running_ = 0; // started, neither finished nor stopped
    int depth_ = 0;      // inside a phase or a routine: collecting waits
    std::unordered_map<DelayedCallId, Call> calls_;
    detail::WakeQueue gameCalls_, realCalls_;
    std::vector<DelayedCallId> dueCalls_;
};

} // namespace engine
