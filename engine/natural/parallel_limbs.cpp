/*
 * Splits long additions, subtractions and copies into ranges that run at once, and does short ones
 * in a single call. Sums and differences share one routine that takes the limb kernel as a
 * parameter: the ranges run first, each as if nothing came in from below, then the calling thread
 * passes the carries or borrows upward.
 */
#include "engine/natural/parallel_limbs.h"

#include <algorithm>
#include <vector>

#include "engine/natural/thread_pool.h"
#include "engine/natural/thresholds.h"

namespace engine::natural {
namespace {

using RangeKernel = Limb (*)(Limb*, const Limb*, std::size_t, const Limb*, std::size_t);

// Each range with no carry in, its carry out kept; then each carry is taken up into the limbs
// above its range in order, which stops where it dies (almost always within a limb or two).
Limb CarryOnAll(RangeKernel kernel, Limb* r, const Limb* a, std::size_t an, const Limb* b,
                std::size_t bn) {
    if (an < kParallelLinearLimbs) {
        return kernel(r, a, an, b, bn);
    }
    const std::size_t ranges = RangeCount(an, kParallelLinearLimbs / 2);
    std::vector<Limb> carries(ranges);
    ParallelRangesOf(an, ranges, [&](std::size_t range, std::size_t begin, std::size_t end) {
        // The part of b within this range, empty once the range lies above b: with bn = 5, range
        // [4, 8) gets one limb and [8, 12) none.
        const std::size_t bEnd = std::clamp(bn, begin, end);
        carries[range] = kernel(r + begin, a + begin, end - begin, b + begin, bEnd - begin);
    });
    const Limb one = 1;
    Limb carry = carries.back();
    // Must wait for all ranges, as it rewrites limbs they produce. The last range's carry already
    // leaves the number, so it starts the sum and is skipped here. A whole sum or difference
    // carries out at most one, so carry ends as 0 or 1.
    for (std::size_t k = 0; k + 1 < ranges; ++k) {
        if (carries[k] != 0) {
            const std::size_t end = RangeBegin(an, ranges, k + 1);
            carry += kernel(r + end, r + end, an - end, &one, 1);
        }
    }
    return carry;
}

}  // namespace

Limb AddLimbsOnAll(Limb* r, const Limb* a, std::size_t an, const Limb* b, std::size_t bn) {
    return CarryOnAll(AddLimbs, r, a, an, b, bn);
}

Limb SubtractLimbsOnAll(Limb* r, const Limb* a, std::size_t an, const Limb* b, std::size_t bn) {
    return CarryOnAll(SubtractLimbs, r, a, an, b, bn);
}

void CopyLimbsOnAll(const Limb* a, std::size_t n, Limb* out) {
    if (n < kParallelLinearLimbs) {
        std::copy(a, a + n, out);
        return;
    }
    ParallelRanges(n, kParallelLinearLimbs / 2,
                   [&](std::size_t, std::size_t begin, std::size_t end) {
                       std::copy(a + begin, a + end, out + begin);
                   });
}

Natural HighLimbsOnAll(const Limb* a, std::size_t n, std::size_t from) {
    // Zero limbs on top are dropped before allocating, so the result has none; from >= n gives
    // zero without reading a.
    const std::size_t length = from < n ? SignificantLength(a + from, n - from) : 0;
    if (length == 0) {
        return {};
    }
    std::vector<Limb> limbs = ZeroLimbs(length);
    CopyLimbsOnAll(a + from, length, limbs.data());
    return Natural{std::move(limbs)};
}

}  // namespace engine::natural
