#pragma once
// Cancellation at a steady grain: long loops report the work they did (one unit is about one limb
// operation, a nanosecond or so), and once per kWorkGrain units engine::CheckCancel() runs, at a
// cost of one counter update per report. The grain is a quarter of a millisecond of such work:
// passes that stream long arrays on every thread at once run several times slower than a unit a
// nanosecond (7-10 ms between checks were seen at a grain four times this), and a stop waits for
// the slowest thread's next check. The count is per thread and spans calls, so many small kernels
// add up like one long one.

#include <cstddef>

namespace engine::natural {

inline constexpr std::size_t kWorkGrain = std::size_t{1} << 18;

// May throw engine::Cancelled.
void CountWork(std::size_t units);

}  // namespace engine::natural
