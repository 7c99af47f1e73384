#include "calc/free_memory.h"

#include <cstdlib>  // defines __GLIBC__ for the C library that has the calls below

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace calc {

#ifdef __GLIBC__

// A fixed threshold also turns off the allocator's raising of it. Blocks this large are a few
// percent of a computation's allocations and cost a page fault per page when first touched; the
// transform's buffers, the most often remade, are kept by the engine itself.
constexpr int kLargeBlockBytes = 1 << 20;

void ReturnLargeBlocksToSystem() {
    static const bool set = mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes) != 0;
    (void)set;
}

void ReleaseFreeMemory() {
    malloc_trim(0);
}

#else

// Other C libraries give large blocks back by themselves.
void ReturnLargeBlocksToSystem() {}
void ReleaseFreeMemory() {}

#endif

}  // namespace calc
