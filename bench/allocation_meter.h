#pragma once
// Counts the bytes the program holds through operator new, and through the C-style functions
// below (which a library such as GMP can be given), with their high-water mark, so that a
// benchmark can report the peak memory of one task.

#include <cstddef>

namespace bench {

// Starts a new high-water mark at the bytes held now.
void ResetPeakBytes();
// The largest number of bytes held since the last reset, and the bytes held now.
std::size_t PeakBytes();
std::size_t HeldBytes();

// malloc, realloc and free, counted.
void* AllocateCounted(std::size_t size);
void* ReallocateCounted(void* p, std::size_t size);
void ReleaseCounted(void* p);

}  // namespace bench
