#pragma once
// Counts the bytes the program holds through operator new, with their high-water mark, so that a
// benchmark can report the peak memory of one task.

#include <cstddef>

namespace bench {

// Starts a new high-water mark at the bytes held now.
void ResetPeakBytes();
// The largest number of bytes held since the last reset.
std::size_t PeakBytes();

}  // namespace bench
