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
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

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

struct RoutineTask {
    std::uint64_t id = 0;
    RoutineScheduler* scheduler = nullptr; // whose engine's clocks its waits count
    Routine root;
    Routine::Handle_ leaf;
    Component* owner = nullptr;
    Handle<Component> ownerHandle;
    WaitKind wait = WaitKind::None;
    Clock clock = Clock::Game;
    double until = 0;
    std::int64_t frame = 0;
    std::function<bool()> predicate;
    bool finished = false;
    bool stopped = false;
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

class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
    ~RoutineScheduler();
    Engine& engine() const { return engine_; }

    RoutineHandle start(Routine routine, Component* owner);
    void stop(const RoutineHandle& h);
    void stopOwnedBy(const Component* owner);
    bool isRunning(const RoutineHandle& h) const;
    size_t runningCount() const;

    // Calls `fn` once `seconds` of the given clock have passed (in the routine phase). With a
    // target, the call is dropped if the target is gone by then.
    DelayedCallId delay(float seconds, Clock clock, std::function<void()> fn,
                        std::function<bool()> targetAlive = {});
    template <class T>
    DelayedCallId delay(float seconds, Clock clock, std::function<void()> fn, const Handle<T>& target) {
        return delay(seconds, clock, std::move(fn), [target] { return !target.gone(); });
    }
    void cancel(DelayedCallId id);
    size_t pendingCalls() const;

    // Engine hooks.
    void runFrame();
    void runPhysicsStepWaiters();
    // Destroys the frames of routines that finished or were stopped.
    void collect();

private:
    bool ready(const RoutineTask& t) const;
    void resume(size_t index);
    RoutineTask* findTask(std::uint64_t id) const;

    Engine& engine_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::uint64_t nextId_ = 0;
    int running_ = 0;
    struct Call {
        DelayedCallId id;
        Clock clock;
        double due;
        std::function<void()> fn;
        std::function<bool()> targetAlive;
        bool cancelled;
    };
    std::vector<Call> calls_;
};

} // namespace engine
