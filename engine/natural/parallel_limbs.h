#pragma once
// Sums, differences and copies of long limb ranges by ranges on all threads, for algorithms whose
// products already run there and whose linear passes would otherwise leave the other threads
// idle between them (a 10^8-digit square root spent about a seventh of its wall time in such
// passes on one thread). Same contracts as AddLimbs, SubtractLimbs and std::copy; below
// kParallelLinearLimbs (thresholds.h) they are those.

#include <cstddef>

#include "engine/natural/limb_ops.h"

namespace engine::natural {

// r[0..an) = a + b for an >= bn; returns the carry out. r may alias a or b.
Limb AddLimbsOnAll(Limb* r, const Limb* a, std::size_t an, const Limb* b, std::size_t bn);
// r[0..an) = a - b for an >= bn; returns the borrow out. r may alias a or b.
Limb SubtractLimbsOnAll(Limb* r, const Limb* a, std::size_t an, const Limb* b, std::size_t bn);
// out[0..n) = a[0..n), the ranges not overlapping.
void CopyLimbsOnAll(const Limb* a, std::size_t n, Limb* out);
// floor(a / B^from) for the n limbs at a (zero limbs may top them), copied as CopyLimbsOnAll.
Natural HighLimbsOnAll(const Limb* a, std::size_t n, std::size_t from);

}  // namespace engine::natural
