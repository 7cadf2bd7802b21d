// Where objects, components and tween cores live. A frame walks the running ones in the order
// they were made (updates, tween steps); taken from blocks of equal slots they sit next to
// each other in that order instead of all over the heap, so the frame walks memory nearly in
// sequence. A freed slot is reused by the next allocation of its size; the blocks go when the
// pool's last user does (handles may outlive their engine, so everything allocated keeps its
// pool alive). One thread: a pool belongs to one engine, which runs on one thread.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define SPELLREEL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define SPELLREEL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define SPELLREEL_POISON(p, n) ((void)(p), (void)(n))
#define SPELLREEL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::detail {

class SlotPool {
public:
    SlotPool() = default;
    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;
    ~SlotPool() {
        for (auto& b : blocks_)
            SPELLREEL_UNPOISON(b.get(), kBlockBytes);
    }

    void* allocate(std::size_t bytes) {
        SizeClass& c = classFor(bytes);
        void* p;
        if (c.free) {
            p = c.free;
            SPELLREEL_UNPOISON(p, c.size);
            c.free = *static_cast<void**>(p);
        } else {
            if (c.left < c.size) {
                blocks_.emplace_back(new std::byte[kBlockBytes]);
                c.next = blocks_.back().get();
                c.left = kBlockBytes;
            }
            p = c.next;
            c.next += c.size;
            c.left -= c.size;
        }
        return p;
    }
    void deallocate(void* p, std::size_t bytes) {
        SizeClass& c = classFor(bytes);
        *static_cast<void**>(p) = c.free;
        c.free = p;
        // A stale pointer into a freed core is caught as it would be on the heap; the link
        // stays readable.
        SPELLREEL_POISON(static_cast<std::byte*>(p) + sizeof(void*), c.size - sizeof(void*));
    }
    // Larger than this comes from the heap.
    static constexpr std::size_t kLargest = 1024;

private:
    static constexpr std::size_t kAlign = alignof(std::max_align_t);
    static constexpr std::size_t kBlockBytes = 64 * 1024;
    struct SizeClass {
        std::size_t size;
        void* free = nullptr; // freed slots, linked through their first bytes
        std::byte* next = nullptr;
        std::size_t left = 0;
    };
    SizeClass& classFor(std::size_t bytes) {
        const std::size_t size = (bytes + kAlign - 1) / kAlign * kAlign;
        // A few dozen sizes at most: a short list beats a map.
        for (auto& c : classes_)
            if (c.size == size) return c;
        return classes_.emplace_back(SizeClass{size});
    }
    std::vector<SizeClass> classes_;
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
};

// For std::allocate_shared: the value and its control block in one slot of the pool.
template <class T> struct PoolAllocator {
    using value_type = T;
    std::shared_ptr<SlotPool> pool;

    explicit PoolAllocator(std::shared_ptr<SlotPool> p) : pool(std::move(p)) {}
    template <class U> PoolAllocator(const PoolAllocator<U>& o) : pool(o.pool) {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (n != 1 || bytes > SlotPool::kLargest || alignof(T) > alignof(std::max_align_t))
            return static_cast<T*>(::operator new(bytes, std::align_val_t(alignof(T))));
        return static_cast<T*>(pool->allocate(bytes));
    }
    void deallocate(T* p, std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (n != 1 || bytes > SlotPool::kLargest || alignof(T) > alignof(std::max_align_t))
            return ::operator delete(p, std::align_val_t(alignof(T)));
        pool->deallocate(p, bytes);
    }
    template <class U> bool operator==(const PoolAllocator<U>& o) const { return pool == o.pool; }
};

} // namespace engine::detail
