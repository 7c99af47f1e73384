#pragma once
// Cancellation at a steady grain: long loops report the work they did (one unit is about one limb
// operation, a nanosecond or so), and once per kWorkGrain units engine::CheckCancel() runs, so a
// stop takes effect within about a millisecond at a cost of one counter update per report.
// The count is per thread and spans calls, so many small kernels add up like one long one.

#include <cstddef>

namespace engine::natural {

inline constexpr std::size_t kWorkGrain = std::size_t{1} << 20;

// May throw engine::Cancelled.
void CountWork(std::size_t units);

}  // namespace engine::natural
