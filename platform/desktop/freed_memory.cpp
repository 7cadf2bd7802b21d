/*
 * Trims the glibc heap periodically on a background thread that lives as long as its object.
 */
#include "platform/desktop/freed_memory.h"

#include <chrono>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

bool FreedMemoryReturner::supported() {
#if defined(__GLIBC__)
    return true;
#else
    return false;
#endif
}

bool FreedMemoryReturner::returnNow() {
#if defined(__GLIBC__)
    return malloc_trim(0) != 0;
#else
    return false;
#endif
}

void FreedMemoryReturner::shareOneHeap() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

FreedMemoryReturner::FreedMemoryReturner() {
    if (!supported()) return;
    thread_ = std::jthread([this] {
        std::unique_lock lock(mutex_);
        // A full period without a stop gives false and trims; stopping_ gives true and ends the
        // loop. The mutex is released during the trim so the destructor can set the flag
        // meanwhile.
        while (!wake_.wait_for(lock, std::chrono::seconds(kPeriodSeconds), [this] { return stopping_; })) {
            lock.unlock();
            returnNow();
            lock.lock();
        }
    });
}

FreedMemoryReturner::~FreedMemoryReturner() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
}

} // namespace platform
