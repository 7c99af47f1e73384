#pragma once
// The series behind the constants, summed by binary splitting: each range of terms becomes a few
// integers, and two neighbouring ranges join by products of about equal size, so the fast
// products (and the pool's threads, on the two halves of a range) carry the work.

#include <cstdint>

#include "engine/natural/natural.h"

namespace engine {

// Chudnovsky's series, its first `terms` terms (at least 1): pi = 426880 sqrt(10005) q / t.
// Each term adds about 14.18 correct decimals. Only q / t's leading `digits` digits are wanted:
// sums longer than that are cut along the way (q and t by the same power of ten), so that q / t
// is within a unit of its digits-th digit.
struct ChudnovskySums {
    natural::Natural q, t;
};
ChudnovskySums ChudnovskySeries(std::uint64_t terms, std::uint64_t digits);

// The series of 1/k!, its terms for k = 1 .. terms: e = 1 + p / q, short of e by less than
// 2 / (terms + 1)!.
struct FactorialSums {
    natural::Natural p, q;
};
FactorialSums FactorialSeries(std::uint64_t terms);

}  // namespace engine
