/*
 * Reports the smallest of physical memory and the process's soft limits on address space and data
 * segment; the memory counted is the installed total, not what is free, and UINT64_MAX remains
 * when no figure can be had.
 */
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "engine/size_guard.h"

namespace engine {

std::uint64_t AvailableMemoryBytes() {
    std::uint64_t available = UINT64_MAX;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) {
        available = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    }
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit{};
        if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
            available = std::min<std::uint64_t>(available, limit.rlim_cur);
        }
    }
    return available;
}

}  // namespace engine
