// Gives the pages of freed heap memory back to the system, now and then, on a thread of its
// own. The allocator keeps what a program frees for its next allocations and returns only
// the top of its heap, so the holes left by a scene's loading (its build, the art and sound
// made for it, decoded tables) stay resident; trimming releases their whole free pages, which
// the allocator simply takes again when it needs them. A trim holds the allocator's locks for
// about a millisecond, so it runs seldom and never on the frame's thread. Where the allocator
// cannot trim (other C libraries, the browser), it starts nothing.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

class FreedMemoryReturner {
public:
    static constexpr int kPeriodSeconds = 3;

    FreedMemoryReturner();
    // Stops the thread without waiting for its next period.
    ~FreedMemoryReturner();
    FreedMemoryReturner(const FreedMemoryReturner&) = delete;
    FreedMemoryReturner& operator=(const FreedMemoryReturner&) = delete;

    // Whether this build can trim its heap (and so runs the thread).
    static bool supported();
    // Trims once, now; true when pages went back to the system.
    static bool returnNow();
    // Has every thread allocate from the one heap instead of an arena of its own: a window
    // run's few threads (sound, saves, painting ahead) each kept megabytes of free pages in
    // their own arenas. Call before the run starts its threads (later ones share what exists);
    // nothing where the allocator has no arenas.
    static void shareOneHeap();

private:
    // A flag rather than the thread's stop token: the browser build's standard library cannot
    // wait on a condition and a stop token at once.
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false; // guarded by mutex_
    std::jthread thread_;   // last: stopped and joined first
};

} // namespace platform
