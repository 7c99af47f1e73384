#include <sys/mman.h>

#include "engine/natural/big_buffer.h"

namespace engine::natural {

void AdviseHugePages(void* p, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    // Advice only: where it is refused the pages are the usual ones.
    madvise(p, bytes / kHugePageBytes * kHugePageBytes, MADV_HUGEPAGE);
#else
    (void)p;
    (void)bytes;
#endif
}

}  // namespace engine::natural
