// Where objects, components and tween cores live. A frame walks the running ones in the order
// they were made (updates, tween steps); taken from blocks of equal slots they sit next to
// each other in that order instead of all over the heap, so the frame walks memory nearly in
// sequence. A freed slot is reused by the next allocation of its size; the blocks go when the
// pool's last user does (handles may outlive their engine, so everything allocated keeps its
// pool alive). One thread: a pool belongs to one engine, which runs on one thread.
#pragma once

#include <algorithm>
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
            releaseBlock(b.bytes, b.size);
    }

    // `align` up to kMaxAlign: a type that keeps its hot fields in one cache line asks for
    // the line's alignment.
    void* allocate(std::size_t bytes, std::size_t align = kAlign) {
        SizeClass& c = classFor(bytes, align);
        void* p;
        if (c.free) {
            p = c.free;
            SPELLREEL_UNPOISON(p, c.size);
            c.free = *static_cast<void**>(p);
        } else {
            if (c.left < c.size) {
                // Each block of a class twice the last, up to kHugeBlock: a few objects cost
                // little, and a great many sit in few large pages (a frame walking them
                // would otherwise spend much of its time on address translation).
                const std::size_t size = c.lastBlock ? std::min(c.lastBlock * 2, kHugeBlock) : kFirstBlock;
                blocks_.push_back({newBlock(size), size});
                c.lastBlock = size;
                c.next = blocks_.back().bytes;
                c.left = size;
            }
            p = c.next;
            c.next += c.size;
            c.left -= c.size;
        }
        return p;
    }
    void deallocate(void* p, std::size_t bytes, std::size_t align = kAlign) {
        SizeClass& c = classFor(bytes, align);
        *static_cast<void**>(p) = c.free;
        c.free = p;
        // A stale pointer into a freed core is caught as it would be on the heap; the link
        // stays readable.
        SPELLREEL_POISON(static_cast<std::byte*>(p) + sizeof(void*), c.size - sizeof(void*));
    }
    // Larger or more aligned than this comes from the heap.
    static constexpr std::size_t kLargest = 1024;
    static constexpr std::size_t kMaxAlign = 64;

private:
    static constexpr std::size_t kAlign = alignof(std::max_align_t);
    static constexpr std::size_t kLine = 64;
    static constexpr std::size_t kFirstBlock = 64 * 1024;
    static constexpr std::size_t kHugeBlock = 2 * 1024 * 1024; // blocks this large use huge pages
    // In slot_pool.cpp: aligned to kMaxAlign, or to their size when huge.
    static std::align_val_t blockAlign(std::size_t size);
    static std::byte* newBlock(std::size_t size);
    static void releaseBlock(std::byte* p, std::size_t size);
    struct Block {
        std::byte* bytes;
        std::size_t size;
    };
    struct SizeClass {
        std::size_t size;
        void* free = nullptr; // freed slots, linked through their first bytes
        std::byte* next = nullptr;
        std::size_t left = 0;
        std::size_t lastBlock = 0;
    };
    SizeClass& classFor(std::size_t bytes, std::size_t align) {
        // Slots of a class are multiples of its alignment from an aligned block start; those
        // of a cache line or more take whole lines, so an object's fields fall on as few
        // lines as its size allows wherever it is placed.
        const std::size_t step = std::max({align, kAlign, bytes > kLine ? kLine : std::size_t(0)});
        const std::size_t size = (bytes + step - 1) / step * step;
        // A few dozen sizes at most: a short list beats a map.
        for (auto& c : classes_)
            if (c.size == size) return c;
        return classes_.emplace_back(SizeClass{size});
    }
    std::vector<SizeClass> classes_;
    std::vector<Block> blocks_;
};

// For std::allocate_shared: the value and its control block in one slot of the pool.
template <class T> struct PoolAllocator {
    using value_type = T;
    std::shared_ptr<SlotPool> pool;

    explicit PoolAllocator(std::shared_ptr<SlotPool> p) : pool(std::move(p)) {}
    template <class U> PoolAllocator(const PoolAllocator<U>& o) : pool(o.pool) {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (n != 1 || bytes > SlotPool::kLargest || alignof(T) > SlotPool::kMaxAlign)
            return static_cast<T*>(::operator new(bytes, std::align_val_t(alignof(T))));
        return static_cast<T*>(pool->allocate(bytes, alignof(T)));
    }
    void deallocate(T* p, std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (n != 1 || bytes > SlotPool::kLargest || alignof(T) > SlotPool::kMaxAlign)
            return ::operator delete(p, std::align_val_t(alignof(T)));
        pool->deallocate(p, bytes, alignof(T));
    }
    template <class U> bool operator==(const PoolAllocator<U>& o) const { return pool == o.pool; }
};

} // namespace engine::detail
