#include "engine/base/memory.h"

namespace engine {

// Large pages on Windows need a privilege that a user's process does not hold: usual pages.
void AdviseHugePages(void*, std::size_t) {}

// Pages are faulted in as they are first written.
void PrefaultPages(void*, std::size_t) {}

// Windows takes back pages only under pressure (MEM_RESET), which leaves them counted until then.
void DiscardPages(void*, std::size_t) {}

bool CanPrefaultPages() {
    return false;
}

bool CanDiscardPages() {
    return false;
}

}  // namespace engine
