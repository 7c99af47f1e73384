#pragma once
// The twiddles of the radix-2 stages of length n, a power of two: table[h + j] = w_2h^j for each
// power of two h < n, w_2h the primitive 2h-th root of one. The inverse stages read them too.
//
// As w_2h does not depend on n, the table of a length holds the table of every shorter one. So
// one table per prime, kept at the longest length asked for so far up to kCachedTwiddles,
// serves every transform up to that length; longer ones make their own. Any thread may ask; a
// table is never changed once made, only replaced by a longer one.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/natural/ntt_primes.h"

namespace engine::natural::ntt {

using Twiddles = std::shared_ptr<const std::uint32_t[]>;

// The table for length n, cached or made for it.
Twiddles StageTwiddles(const Prime& prime, std::size_t n);

// Frees the cached tables; transforms running now hold their own reference.
void ClearTwiddleCache();

}  // namespace engine::natural::ntt
