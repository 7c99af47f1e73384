#include "calc/free_memory.h"

namespace calc {

// The system's heap maps each large block by itself and unmaps it when it is freed.
void ReturnLargeBlocksToSystem() {}
void ReleaseFreeMemory() {}

}  // namespace calc
