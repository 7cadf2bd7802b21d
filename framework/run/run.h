// One run of the game and the shared state it owns.
//
// The framework's and the game's shared state (the save store, the managers' instances, the
// start-up flag, signals, scene singletons, counters) is declared where it is used as a
// RunLocal, and lives in the run that is current when it is first reached:
//
//   static inline Tesk::RunLocal<engine::Signal<>> onLoaded;   // declared as before
//   onLoaded.add(...);                                         // used as before
//
// The app makes one Run for each game it runs and ends it when the game ends: the run's
// values go with it, and the next run starts from the declared initial values. The run also
// owns the shared random source (engine::Random draws from it while the run is current).
// Code that runs with no Run made (tests of one part, tools) shares one ambient run for the
// process, as if it were one long run.
//
// Runs nest: making one while another is current sets that one aside until the new one ends.
// Main thread only, like everything the runs hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tesk {

namespace detail {
struct RunSlot {
    virtual ~RunSlot() = default;
};
template <class T> struct RunValue final : RunSlot {
    template <class... A> explicit RunValue(A&&... a) : value(std::forward<A>(a)...) {}
    T value;
};
} // namespace detail

class Run {
public:
    Run();
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // The innermost run alive, or the ambient one.
    static Run& current();
    // Changes whenever another run becomes current; RunLocal keeps its place by it.
    static std::uint64_t currentSerial() { return currentSerial_; }

    std::mt19937_64& random() { return random_; }

    // Set aside for RunLocal: a new place for one value in every run, and its slot here.
    static std::size_t newSlot();
    detail::RunSlot*& slot(std::size_t index);

private:
    struct Ambient {};
    explicit Run(Ambient);
    bool isCurrent() const { return current_ == this || (!current_ && !own_); }
    static void makeCurrent(Run* run);
    // Destroys the values, the newest first; a value reached while the others go is made
    // again and destroyed in its turn.
    void destroyValues();

    bool own_ = true;
    Run* previous_ = nullptr;
    std::uint64_t serial_ = 0;
    std::vector<detail::RunSlot*> slots_;
    // Slot indices in the order their values were made.
    std::vector<std::size_t> made_;
    std::mt19937_64 random_;
    std::mt19937_64* previousRandom_ = nullptr;

    static inline Run* current_ = nullptr;
    static inline std::uint64_t currentSerial_ = 0;
};

// A value of the current run, used through the same operations as the value itself: the
// common operations of maps, signals, handles and callbacks are passed on, and `current()`
// gives the value itself.
template <class T> class RunLocal {
public:
    RunLocal()
        : index_(Run::newSlot()),
          make_([](const RunLocal&) -> detail::RunSlot* { return new detail::RunValue<T>(); }) {}
    // Every run starts with a copy of `initial`.
    explicit RunLocal(T initial)
        : index_(Run::newSlot()), initial_(std::make_shared<const T>(std::move(initial))),
          make_([](const RunLocal& self) -> detail::RunSlot* {
              return new detail::RunValue<T>(*self.initial_);
          }) {}
    RunLocal(const RunLocal&) = delete;
    RunLocal& operator=(const RunLocal&) = delete;

    T& current() const {
        if (serial_ != Run::currentSerial()) {
            detail::RunSlot*& slot = Run::current().slot(index_);
            if (!slot) slot = make_(*this);
            cached_ = &static_cast<detail::RunValue<T>*>(slot)->value;
            serial_ = Run::currentSerial();
        }
        return *cached_;
    }
    // `*x` and `x->member` as on the value: through pointers and handles, else the value.
    decltype(auto) operator*() const {
        if constexpr (requires(T & t) { *t; })
            return *current();
        else
            return current();
    }
    operator T&() const { return current(); }
    decltype(auto) operator->() const {
        if constexpr (std::is_pointer_v<T>)
            return current();
        else if constexpr (requires(T & t) { t.operator->(); })
            return (current());
        else
            return &current();
    }
    explicit operator bool() const
        requires(!std::is_arithmetic_v<T> && !std::is_pointer_v<T> && std::is_constructible_v<bool, T&>) {
        return static_cast<bool>(current());
    }

    template <class U>
    requires std::is_assignable_v<T&, U&&> RunLocal& operator=(U&& value) {
        current() = std::forward<U>(value);
        return *this;
    }
    template <class U>
    requires requires(T& t, U&& u) { t += std::forward<U>(u); }
    RunLocal& operator+=(U&& value) {
        current() += std::forward<U>(value);
        return *this;
    }
    template <class U>
    requires requires(T& t, U&& u) { t -= std::forward<U>(u); }
    RunLocal& operator-=(U&& value) {
        current() -= std::forward<U>(value);
        return *this;
    }
    decltype(auto) operator++() requires requires(T& t) { ++t; }
    { return ++current(); }
    auto operator++(int) requires requires(T& t) { t++; }
    { return current()++; }
    template <class K> decltype(auto) operator[](K&& key) const requires requires(T& t, K&& k) {
        t[std::forward<K>(k)];
    }
    { return current()[std::forward<K>(key)]; }
    template <class... A> decltype(auto) operator()(A&&... a) const requires requires(T& t, A&&... args) {
        t(std::forward<A>(args)...);
    }
    { return current()(std::forward<A>(a)...); }

#define TESK_RUN_LOCAL_PASS_ON(name)                                                                         \
    template <class... A> decltype(auto) name(A&&... a) const requires requires(T & t, A && ... args) {      \
        t.name(std::forward<A>(args)...);                                                                    \
    }                                                                                                        \
    { return current().name(std::forward<A>(a)...); }
    // Maps and lists.
    TESK_RUN_LOCAL_PASS_ON(at)
    TESK_RUN_LOCAL_PASS_ON(find)
    TESK_RUN_LOCAL_PASS_ON(begin)
    TESK_RUN_LOCAL_PASS_ON(end)
    TESK_RUN_LOCAL_PASS_ON(size)
    TESK_RUN_LOCAL_PASS_ON(empty)
    TESK_RUN_LOCAL_PASS_ON(count)
    TESK_RUN_LOCAL_PASS_ON(contains)
    TESK_RUN_LOCAL_PASS_ON(clear)
    TESK_RUN_LOCAL_PASS_ON(emplace)
    TESK_RUN_LOCAL_PASS_ON(insert)
    TESK_RUN_LOCAL_PASS_ON(erase)
    TESK_RUN_LOCAL_PASS_ON(set)
    TESK_RUN_LOCAL_PASS_ON(add)
    TESK_RUN_LOCAL_PASS_ON(push_back)
    // Signals.
    TESK_RUN_LOCAL_PASS_ON(connect)
    TESK_RUN_LOCAL_PASS_ON(replace)
    TESK_RUN_LOCAL_PASS_ON(remove)
    TESK_RUN_LOCAL_PASS_ON(invoke)
    // Handles.
    TESK_RUN_LOCAL_PASS_ON(get)
    TESK_RUN_LOCAL_PASS_ON(reset)
    TESK_RUN_LOCAL_PASS_ON(gone)
    TESK_RUN_LOCAL_PASS_ON(lock)
    TESK_RUN_LOCAL_PASS_ON(refersTo)
    TESK_RUN_LOCAL_PASS_ON(sameAs)
#undef TESK_RUN_LOCAL_PASS_ON

private:
    std::size_t index_;
    std::shared_ptr<const T> initial_;
    detail::RunSlot* (*make_)(const RunLocal&);
    // No run's serial: the first use looks its value up.
    mutable std::uint64_t serial_ = ~std::uint64_t{0};
    mutable T* cached_ = nullptr;
};

} // namespace Tesk
