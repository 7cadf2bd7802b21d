// A heap counter preloaded into a process (LD_PRELOAD) to see who holds its heap: every
// malloc-family block still live is kept with the call stack that made it, and at the
// requested moments the live bytes are written out per distinct stack (raw addresses, after
// a copy of the mappings). bench/heap_owners.py
// turns that into bytes per owner (the art kit's pixels, the driver's textures, clips, ...).
//
//   HEAP_OWNERS_OUT=FILE   where to write; each dump is appended, headed "dump SECONDS"
//   HEAP_OWNERS_AT=S,S...  seconds after start at which to dump (default: at exit only)
//
// It slows allocation down a lot (a stack walk per block): use it for the breakdown only,
// never for the figures themselves.
#include <execinfo.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

extern "C" {
void* __libc_malloc(size_t);
void __libc_free(void*);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
}

namespace {

constexpr int kFrames = 20;
constexpr size_t kBlockSlots = size_t(1) << 21; // live blocks
constexpr size_t kStackSlots = size_t(1) << 17; // distinct stacks

struct Block {
    std::uintptr_t ptr; // 0: empty
    std::uint64_t size;
    std::uint32_t stack;
};

struct Stack {
    std::uint64_t hash; // 0: empty
    void* frames[kFrames];
    int depth;
    std::int64_t bytes;
    std::int64_t blocks;
};

Block* g_blocks = nullptr;
Stack* g_stacks = nullptr;
std::mutex g_lock;
std::atomic<bool> g_ready{false};
thread_local bool t_inside = false;

void* mapZeroed(size_t bytes) {
    void* p =
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

size_t slotOf(std::uintptr_t p) {
    return size_t((p >> 4) * 0x9E3779B97F4A7C15ull >> 43) & (kBlockSlots - 1);
}

std::uint32_t stackIndex(void** frames, int depth) {
    std::uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < depth; ++i)
        h = (h ^ std::uint64_t(std::uintptr_t(frames[i]))) * 1099511628211ull;
    if (h == 0) h = 1;
    for (size_t s = h & (kStackSlots - 1);; s = (s + 1) & (kStackSlots - 1)) {
        Stack& st = g_stacks[s];
        if (st.hash == 0) {
            st.hash = h;
            st.depth = depth;
            std::memcpy(st.frames, frames, sizeof(void*) * size_t(depth));
            return std::uint32_t(s);
        }
        if (st.hash == h && st.depth == depth &&
            std::memcmp(st.frames, frames, sizeof(void*) * size_t(depth)) == 0)
            return std::uint32_t(s);
    }
}

void record(void* p, size_t size) {
    if (!p || !g_ready.load(std::memory_order_acquire) || t_inside) return;
    t_inside = true;
    void* frames[kFrames + 2];
    int depth = backtrace(frames, kFrames + 2) - 2;
    if (depth < 0) depth = 0;
    {
        std::lock_guard<std::mutex> lock(g_lock);
        std::uint32_t s = stackIndex(frames + 2, depth);
        g_stacks[s].bytes += std::int64_t(size);
        g_stacks[s].blocks += 1;
        auto key = std::uintptr_t(p);
        size_t i = slotOf(key);
        while (g_blocks[i].ptr != 0 && g_blocks[i].ptr != key)
            i = (i + 1) & (kBlockSlots - 1);
        g_blocks[i] = Block{key, size, s};
    }
    t_inside = false;
}

// Removes the block (backward-shift deletion, so lookups never meet a hole).
void forget(void* p) {
    if (!p || !g_ready.load(std::memory_order_acquire)) return;
    auto key = std::uintptr_t(p);
    std::lock_guard<std::mutex> lock(g_lock);
    size_t i = slotOf(key);
    while (g_blocks[i].ptr != key) {
        if (g_blocks[i].ptr == 0) return; // made before we started, or while inside
        i = (i + 1) & (kBlockSlots - 1);
    }
    Stack& st = g_stacks[g_blocks[i].stack];
    st.bytes -= std::int64_t(g_blocks[i].size);
    st.blocks -= 1;
    for (size_t j = (i + 1) & (kBlockSlots - 1);; j = (j + 1) & (kBlockSlots - 1)) {
        if (g_blocks[j].ptr == 0) break;
        size_t home = slotOf(g_blocks[j].ptr);
        // j's entry may fill the hole at i when its home is not in (i, j].
        bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        if (!between) {
            g_blocks[i] = g_blocks[j];
            i = j;
        }
    }
    g_blocks[i] = Block{};
}

void dump(double seconds) {
    const char* out = std::getenv("HEAP_OWNERS_OUT");
    if (!out) return;
    t_inside = true;
    // A copy taken under the lock, in memory of its own: allocating here would free under
    // the lock (a growing vector), which takes the lock again.
    auto* live = static_cast<Stack*>(mapZeroed(sizeof(Stack) * kStackSlots));
    if (!live) return;
    size_t count = 0;
    {
        std::lock_guard<std::mutex> lock(g_lock);
        for (size_t s = 0; s < kStackSlots; ++s)
            if (g_stacks[s].hash != 0 && g_stacks[s].bytes > 0) live[count++] = g_stacks[s];
    }
    if (FILE* f = std::fopen(out, "a")) {
        // The mappings first, so the addresses can be named afterwards (by the reader).
        std::fprintf(f, "dump %.1f\n", seconds);
        if (FILE* maps = std::fopen("/proc/self/maps", "r")) {
            char line[4096];
            while (std::fgets(line, sizeof line, maps))
                std::fprintf(f, "map %s", line);
            std::fclose(maps);
        }
        for (size_t k = 0; k < count; ++k) {
            const Stack& st = live[k];
            std::fprintf(f, "%lld %lld", static_cast<long long>(st.bytes), static_cast<long long>(st.blocks));
            for (int i = 0; i < st.depth; ++i)
                std::fprintf(f, " %lx", static_cast<unsigned long>(std::uintptr_t(st.frames[i])));
            std::fputc('\n', f);
        }
        std::fclose(f);
    }
    munmap(live, sizeof(Stack) * kStackSlots);
    t_inside = false;
}

std::chrono::steady_clock::time_point g_start;

void dumpAtExit() {
    dump(std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count());
}

__attribute__((constructor)) void start() {
    g_start = std::chrono::steady_clock::now();
    g_blocks = static_cast<Block*>(mapZeroed(sizeof(Block) * kBlockSlots));
    g_stacks = static_cast<Stack*>(mapZeroed(sizeof(Stack) * kStackSlots));
    if (!g_blocks || !g_stacks) return;
    t_inside = true;
    void* warm[2];
    backtrace(warm, 2); // loads the unwinder now, outside any hook
    t_inside = false;
    g_ready.store(true, std::memory_order_release);
    const char* at = std::getenv("HEAP_OWNERS_AT");
    if (!at) std::atexit(dumpAtExit);
    if (at) {
        std::vector<double> times;
        for (const char* p = at; *p;) {
            char* end = nullptr;
            double v = std::strtod(p, &end);
            if (end == p) break;
            times.push_back(v);
            p = *end == ',' ? end + 1 : end;
        }
        t_inside = true;
        std::thread([times] {
            t_inside = true;
            for (double t : times) {
                std::this_thread::sleep_until(g_start +
                                              std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                  std::chrono::duration<double>(t)));
                dump(t);
            }
        }).detach();
        t_inside = false;
    }
}

} // namespace

extern "C" {

void* malloc(size_t n) {
    void* p = __libc_malloc(n);
    record(p, n);
    return p;
}

void free(void* p) {
    forget(p);
    __libc_free(p);
}

void* calloc(size_t n, size_t m) {
    void* p = __libc_calloc(n, m);
    record(p, n * m);
    return p;
}

void* realloc(void* old, size_t n) {
    forget(old);
    void* p = __libc_realloc(old, n);
    record(p, n);
    return p;
}

void* memalign(size_t align, size_t n) {
    void* p = __libc_memalign(align, n);
    record(p, n);
    return p;
}

void* aligned_alloc(size_t align, size_t n) {
    return memalign(align, n);
}

int posix_memalign(void** out, size_t align, size_t n) {
    void* p = __libc_memalign(align, n);
    if (!p) return 12; // ENOMEM
    record(p, n);
    *out = p;
    return 0;
}

void* valloc(size_t n) {
    return memalign(size_t(sysconf(_SC_PAGESIZE)), n);
}

} // extern "C"
