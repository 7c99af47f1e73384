#include "engine/natural/ntt_join.h"

#include <algorithm>
#include <vector>

#include "engine/natural/cpu_features.h"
#include "engine/natural/ntt_kernels.h"
#include "engine/natural/thread_pool.h"
#include "engine/natural/thresholds.h"
#include "engine/natural/work_meter.h"

namespace engine::natural::ntt {
namespace {

// Garner's method: x = v0 + p0 v1 + p0 p1 v2 with each v below its prime, then the carry pass
// in base kBase. p0 p1 = c2 kBase^2 + c1 kBase + c0, so v2 p0 p1 reaches three limbs; its upper
// parts wait in two pending carries, and every sum stays below 2^63.
// One range of it: out[begin, end) from the coefficients there, with only the carries that arise
// inside the range; what they leave at limb end comes back as three limbs. r0 may be out itself:
// each place is read before it is written.
struct Carry {
    Limb limbs[3];
};
Carry JoinRange(const std::uint32_t* r0, const std::uint32_t* r1, const std::uint32_t* r2,
                std::size_t begin, std::size_t end, Limb* out) {
    constexpr Montgomery m1 = kPrimes[1].m;
    constexpr Montgomery m2 = kPrimes[2].m;
    constexpr std::uint32_t kP0 = kPrimes[0].m.P();
    constexpr std::uint32_t kP2 = m2.P();
    constexpr Wide kP01 = Wide{kP0} * m1.P();
    constexpr Wide kC0 = kP01 % kBase;
    constexpr Wide kC1 = kP01 / kBase % kBase;
    constexpr Wide kC2 = kP01 / kBase / kBase;
    // value = low + v2 c0 + next, and next < v2 (c1 + c2) + value / kBase.
    static_assert(kP01 + Wide{kP2} * (kC0 + kC1 + kC2) + (Wide{1} << 40) < (Wide{1} << 63));
    const GarnerConstants garner = {m1, m2, m1.InverseForm(kP0), m2.ToForm(kP0 % kP2),
                                    m2.InverseForm(static_cast<std::uint32_t>(kP01 % kP2))};
    // The digits of a chunk at a time by the kernel, then the carry pass over them.
    constexpr std::size_t kChunk = 512;
    std::uint32_t v1[kChunk], v2[kChunk];
    Wide next = 0;       // waiting for limb i + 1
    Wide afterNext = 0;  // waiting for limb i + 2
    for (std::size_t chunk = begin; chunk < end; chunk += kChunk) {
        const std::size_t count = std::min(kChunk, end - chunk);
        RunKernels<QUILLARO_AVX2_ONLY(GarnerDigitsAvx2), GarnerDigits>(
            r0 + chunk, r1 + chunk, r2 + chunk, count, v1, v2, garner);
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = chunk + k;
            if (i % 4096 == 4095) {
                CountWork(4096 * 16);  // the scalar join costs several limb operations
            }
            const Wide v2k = v2[k];
            const Wide value = r0[i] + Wide{kP0} * v1[k] + v2k * kC0 + next;
            out[i] = static_cast<Limb>(value % kBase);
            next = value / kBase + v2k * kC1 + afterNext;
            afterNext = v2k * kC2;
        }
    }
    const Wide second = next / kBase + afterNext;
    return {{static_cast<Limb>(next % kBase), static_cast<Limb>(second % kBase),
             static_cast<Limb>(second / kBase)}};
}

}  // namespace

Wide JoinAndCarry(const std::uint32_t* r0, const std::uint32_t* r1, const std::uint32_t* r2,
                  std::size_t coefficients, Limb* out, std::size_t outLength) {
    const std::size_t ranges = RangeCount(coefficients, kNttRangeGrain);
    std::vector<Carry> carries(ranges);
    ParallelRangesOf(coefficients, ranges, [&](std::size_t r, std::size_t begin, std::size_t end) {
        carries[r] = JoinRange(r0, r1, r2, begin, end, out);
    });
    std::fill(out + coefficients, out + outLength, 0);
    Wide above = 0;
    for (std::size_t r = 0; r < ranges; ++r) {
        const Limb* carry = carries[r].limbs;
        const std::size_t end = RangeBegin(coefficients, ranges, r + 1);
        const std::size_t inside = std::min<std::size_t>(3, outLength - end);
        if (inside != 0) {
            above += AddInto(out + end, outLength - end, carry, inside);
        }
        Wide rest = 0;  // limb k of the carry lands at outLength + k - inside
        for (std::size_t k = 3; k-- > inside;) {
            rest = rest * kBase + carry[k];
        }
        above += rest;
    }
    return above;
}

void CopyResidues(const std::uint32_t* r, std::size_t count, Limb* out) {
    ParallelRanges(count, kNttRangeGrain, [&](std::size_t, std::size_t begin, std::size_t end) {
        std::copy(r + begin, r + end, out + begin);
        CountWork(end - begin);
    });
}
void MoveResiduesTo(Residues& r, std::size_t count, Limb* out) {
    CopyResidues(r.get(), count, out);
    r.reset();
}

}  // namespace engine::natural::ntt
