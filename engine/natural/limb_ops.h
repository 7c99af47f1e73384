#pragma once
// Carry arithmetic on limb ranges, shared by the algorithms of this folder (callers outside it use
// natural.h). Ranges are least significant limb first and may carry zero limbs at the top. Every
// limb read must be below kBase; results are too.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/natural/natural.h"

namespace engine::natural {

using Wide = std::uint64_t;

// r[0..an) = a + b for an >= bn; returns the carry out (0 or 1). r may alias a or b.
Limb AddLimbs(Limb* r, const Limb* a, std::size_t an, const Limb* b, std::size_t bn);
// r[0..an) = a - b for an >= bn; returns the borrow out (0 when a >= b). r may alias a or b.
Limb SubtractLimbs(Limb* r, const Limb* a, std::size_t an, const Limb* b, std::size_t bn);
// r[0..rn) += b[0..bn) for rn >= bn; returns the carry out of r.
inline Limb AddInto(Limb* r, std::size_t rn, const Limb* b, std::size_t bn) {
    return AddLimbs(r, r, rn, b, bn);
}
// r[0..rn) -= b[0..bn) for rn >= bn; returns the borrow out of r.
inline Limb SubtractFrom(Limb* r, std::size_t rn, const Limb* b, std::size_t bn) {
    return SubtractLimbs(r, r, rn, b, bn);
}
// Whether the ranges share a limb.
inline bool Overlaps(const Limb* a, std::size_t an, const Limb* b, std::size_t bn) {
    const auto start = [](const Limb* p) { return reinterpret_cast<std::uintptr_t>(p); };
    return start(a) < start(b + bn) && start(b) < start(a + an);
}
// r[0..n) = a[0..n) factor for factor < kBase; returns the carry out (below factor). r may
// alias a.
Limb MultiplyLimbsBySmall(Limb* r, const Limb* a, std::size_t n, Limb factor);
// -1, 0 or 1; zero limbs at the top of either range are ignored.
int CompareLimbs(const Limb* a, std::size_t an, const Limb* b, std::size_t bn);
// Length without the zero limbs at the top.
std::size_t SignificantLength(const Limb* a, std::size_t n);
// Drops the zero limbs at the top.
void Trim(std::vector<Limb>& limbs);
// A Natural from limbs that may have zero limbs at the top.
Natural MakeNatural(std::vector<Limb> limbs);
// n zero limbs (room for capacity), cleared a block at a time with the work reported, so that a
// stop reaches even a buffer of hundreds of megabytes while its pages are still being touched.
std::vector<Limb> ZeroLimbs(std::size_t n, std::size_t capacity = 0);
// Appends [first, last) to limbs, and copies it into a new vector, the same way.
void AppendLimbs(std::vector<Limb>& limbs, const Limb* first, const Limb* last);
std::vector<Limb> CopyLimbs(const Limb* first, const Limb* last);
// a * kBase^k and floor(a / kBase^k).
Natural ShiftLeftLimbs(const Natural& a, std::size_t k);
Natural ShiftRightLimbs(const Natural& a, std::size_t k);
// a mod kBase^k.
Natural LowLimbs(const Natural& a, std::size_t k);

}  // namespace engine::natural
