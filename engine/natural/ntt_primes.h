#pragma once
// The three primes of the number-theoretic transform, p = c 2^k + 1 with 3 2^25 | p - 1, and the
// residues modulo one of them: a product's coefficients are computed modulo each and rebuilt by
// the Chinese remainder theorem (ntt_join.h).

#include <cstddef>
#include <cstdint>

#include "engine/natural/big_buffer.h"
#include "engine/natural/montgomery.h"

namespace engine::natural::ntt {

struct Prime {
    Montgomery m;
    std::uint32_t root;  // a primitive root
};
inline constexpr Prime kPrimes[] = {
    {Montgomery(2113929217), 5},   // 63 * 2^25 + 1
    {Montgomery(2013265921), 31},  // 15 * 2^27 + 1
    {Montgomery(1811939329), 13},  // 27 * 2^26 + 1
};

// Left uninitialised: every buffer is written in full before it is read.
using Residues = BigBuffer;
inline Residues MakeResidues(std::size_t n) {
    return MakeBigBuffer(n);
}

// A primitive n-th root of one modulo the prime, in Montgomery form; its inverse for inverse.
inline std::uint32_t RootOfUnity(const Prime& prime, std::size_t n, bool inverse) {
    const Montgomery& m = prime.m;
    const std::uint32_t root = m.Pow(m.ToForm(prime.root), (m.P() - 1) / n);
    return inverse ? m.Pow(root, n - 1) : root;
}

}  // namespace engine::natural::ntt
