#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "engine/base/memory.h"

namespace engine {

void AdviseHugePages(void* p, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    // Advice only: where it is refused the pages are the usual ones. It must not reach the memory
    // around an unaligned buffer.
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t begin = (start + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    const std::uintptr_t end = (start + bytes) / kHugePageBytes * kHugePageBytes;
    if (end > begin) {
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
#else
    (void)p;
    (void)bytes;
#endif
}

namespace {

// Applies the advice to the pages wholly inside [p, p + bytes), so that nothing around the range
// is touched.
void AdviseWholePages(void* p, std::size_t bytes, int advice) {
    static const auto kPage = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t begin = (start + kPage - 1) / kPage * kPage;
    const std::uintptr_t end = (start + bytes) / kPage * kPage;
    if (end > begin) {
        madvise(reinterpret_cast<void*>(begin), end - begin, advice);
    }
}

}  // namespace

void PrefaultPages(void* p, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    // A system without the advice refuses it, and the pages fault in as they are written.
    AdviseWholePages(p, bytes, MADV_POPULATE_WRITE);
#else
    (void)p;
    (void)bytes;
#endif
}

void DiscardPages(void* p, std::size_t bytes) {
    AdviseWholePages(p, bytes, MADV_DONTNEED);
}

bool CanDiscardPages() {
    return true;
}

bool CanPrefaultPages() {
#ifdef MADV_POPULATE_WRITE
    return true;
#else
    return false;
#endif
}

}  // namespace engine
