#include "engine/core/slot_pool.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine::detail {

std::byte* SlotPool::newBlock(std::size_t size) {
    const std::size_t align = size >= kHugeBlock ? kHugeBlock : kMaxAlign;
    auto* p = static_cast<std::byte*>(::operator new(size, std::align_val_t(align)));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only a request: without huge pages the block is an ordinary one.
    if (size >= kHugeBlock) (void)madvise(p, size, MADV_HUGEPAGE);
#endif
    return p;
}

void SlotPool::releaseBlock(std::byte* p, std::size_t size) {
    SPELLREEL_UNPOISON(p, size);
    const std::size_t align = size >= kHugeBlock ? kHugeBlock : kMaxAlign;
    ::operator delete(p, std::align_val_t(align));
}

} // namespace engine::detail
