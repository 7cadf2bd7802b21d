#include "engine/core/slot_pool.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine::detail {

std::align_val_t SlotPool::blockAlign(std::size_t size) {
    return std::align_val_t(size >= kHugeBlock ? kHugeBlock : kMaxAlign);
}

std::byte* SlotPool::newBlock(std::size_t size) {
    auto* p = static_cast<std::byte*>(::operator new(size, blockAlign(size)));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only a request: without huge pages the block is an ordinary one.
    if (size >= kHugeBlock) (void)madvise(p, size, MADV_HUGEPAGE);
#endif
    return p;
}

void SlotPool::releaseBlock(std::byte* p, std::size_t size) {
    SPELLREEL_UNPOISON(p, size);
    ::operator delete(p, blockAlign(size));
}

} // namespace engine::detail
