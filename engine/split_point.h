#pragma once
// Where binary splitting cuts a range of terms: about in half, the left part an even number of
// terms long from 4 terms on. Chudnovsky's terms alternate in sign, so a left part of even length
// makes both products of its join's sum T1 Q2 + P1 T2 of one sign: their magnitudes add, in one
// transform (engine/natural/sum_of_products.h).

#include <cstdint>

namespace engine {

// The left part's length for a range of `terms` >= 2 terms.
constexpr std::uint64_t LeftPartTerms(std::uint64_t terms) {
    return terms < 4 ? terms / 2 : terms / 2 & ~std::uint64_t{1};
}

}  // namespace engine
