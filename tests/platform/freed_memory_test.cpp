// Freed heap memory going back to the system.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/desktop/freed_memory.h"

namespace {

long residentBytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

} // namespace

// Small blocks come from the heap itself; with the last one still held, freeing the rest
// leaves their pages resident until a trim gives them back.
TEST(FreedMemory, ATrimGivesTheFreedHeapsPagesBackToTheSystem) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps freed blocks aside";
#endif
    if (!platform::FreedMemoryReturner::supported()) GTEST_SKIP() << "this C library cannot trim its heap";
    constexpr size_t kBlock = 4000, kBlocks = 16384; // 64 MB
    std::vector<char*> blocks;
    blocks.reserve(kBlocks);
    for (size_t i = 0; i < kBlocks; ++i) {
        blocks.push_back(static_cast<char*>(std::malloc(kBlock)));
        ASSERT_NE(blocks.back(), nullptr);
        std::memset(blocks.back(), 1, kBlock);
    }
    for (size_t i = 0; i + 1 < kBlocks; ++i)
        std::free(blocks[i]);
    const long before = residentBytes();
    EXPECT_TRUE(platform::FreedMemoryReturner::returnNow());
    const long after = residentBytes();
    EXPECT_GT(before - after, 32L << 20)
        << "resident " << before << " before the trim, " << after << " after";
    std::free(blocks.back());
}

// The thread that trims now and then stops at once when its owner goes.
TEST(FreedMemory, TheReturnerStopsWithItsOwner) {
    for (int i = 0; i < 3; ++i)
        platform::FreedMemoryReturner returner;
}
