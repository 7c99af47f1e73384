#include "calc/free_memory.h"

#include <cstdlib>  // defines __GLIBC__ for the C library that has the calls below

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace calc {

#ifdef __GLIBC__

// A fixed threshold also stops the allocator from raising it. Blocks from this size on are mapped
// afresh each time they are made: a page fault a page, some percent of a 10^7-digit computation's
// time (the same from 1 to 8 MiB), for heaps that no longer hold hundreds of megabytes that no
// number uses. The engine keeps its transform buffers, the blocks most often remade, itself.
constexpr int kLargeBlockBytes = 1 << 20;

void ReturnLargeBlocksToSystem() {
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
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
