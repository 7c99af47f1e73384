#pragma once
// Memory that computations have freed goes back to the system, so that a session holds what its
// numbers use and not the most that any computation ever needed.
//
// The C library's allocator keeps freed blocks for reuse. By default it serves blocks of up to
// 32 MB from its heaps once it has seen one that large, and the heaps, fragmented by a long
// computation's many sizes, keep hundreds of megabytes that no number uses and grow from one
// computation to the next. One file per system: free_memory_posix.cpp, _windows.cpp.

namespace calc {

// Large blocks come straight from the system and go back to it when freed. Takes effect for the
// whole process; calling it again changes nothing.
void ReturnLargeBlocksToSystem();

// Gives the system back the free memory the allocator still holds; for the end of a computation,
// once its working memory is freed. Takes some milliseconds after a long one.
void ReleaseFreeMemory();

}  // namespace calc
