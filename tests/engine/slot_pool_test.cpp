#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/slot_pool.h"

using namespace engine;

namespace {
bool alignedTo(const void* p, std::uintptr_t a) {
    return reinterpret_cast<std::uintptr_t>(p) % a == 0;
}
} // namespace

// Enough slots of each kind to fill many blocks, through the growth to the largest ones:
// every slot keeps its alignment, none overlaps another, and freed ones are handed out again.
TEST(SlotPoolTest, SlotsKeepTheirAlignmentNeverOverlapAndAreReused) {
    struct Kind {
        std::size_t bytes, align;
    };
    const Kind kinds[] = {{24, 16}, {200, 16}, {320, 64}, {100, 64}};
    detail::SlotPool pool;
    std::vector<std::pair<unsigned char*, const Kind*>> slots;
    for (int i = 0; i < 30000; ++i)
        for (const Kind& k : kinds) {
            auto* p = static_cast<unsigned char*>(pool.allocate(k.bytes, k.align));
            ASSERT_TRUE(alignedTo(p, k.align)) << k.bytes << " bytes";
            std::memset(p, int(slots.size() % 251), k.bytes);
            slots.push_back({p, &k});
        }
    for (size_t s = 0; s < slots.size(); ++s) {
        const auto [p, k] = slots[s];
        for (std::size_t b = 0; b < k->bytes; ++b)
            ASSERT_EQ(p[b], s % 251) << "slot " << s << " was written over";
    }
    std::set<void*> freed;
    for (size_t s = 0; s < slots.size(); s += 2) {
        pool.deallocate(slots[s].first, slots[s].second->bytes, slots[s].second->align);
        freed.insert(slots[s].first);
    }
    for (size_t s = 0; s < slots.size(); s += 2)
        EXPECT_TRUE(freed.contains(pool.allocate(slots[s].second->bytes, slots[s].second->align)));
}
