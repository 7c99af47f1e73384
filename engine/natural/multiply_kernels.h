#pragma once
// The multiplication kernels behind Multiply and Square, each usable on its own so that tests
// can compare them. Every kernel writes the full product of an + bn (or 2n) limbs to out, which
// must not overlap the operands; operands may have zero limbs at the top.

#include <cstddef>
#include <vector>

#include "engine/natural/natural.h"
#include "engine/natural/ntt_capacity.h"

namespace engine::natural {

// Schoolbook: O(an * bn). Any sizes.
void BasecaseMultiply(const Limb* a, std::size_t an, const Limb* b, std::size_t bn, Limb* out);
void BasecaseSquare(const Limb* a, std::size_t n, Limb* out);

// Karatsuba, recursing through MultiplyLimbs / SquareLimbs; requires an >= bn > (an + 1) / 2
// (integer halves), and n >= 2 for the square.
void KaratsubaMultiply(const Limb* a, std::size_t an, const Limb* b, std::size_t bn, Limb* out);
void KaratsubaSquare(const Limb* a, std::size_t n, Limb* out);

// Number-theoretic transform over three primes joined by the Chinese remainder theorem;
// requires an + bn <= NttCapacity() (2n for the square).
void NttMultiply(const Limb* a, std::size_t an, const Limb* b, std::size_t bn, Limb* out);
void NttSquare(const Limb* a, std::size_t n, Limb* out);
// NttMultiply's product with low zero limbs below it, as new limbs made only once the first
// prime's transforms are done (where the primes run at once, all of them), so that they are not
// held beside more of the transform's buffers than needed; requires an, bn != 0.
std::vector<Limb> NttProduct(const Limb* a, std::size_t an, const Limb* b, std::size_t bn,
                             std::size_t low);

// For an >= 4 bn: slices of a, each multiplied by b in a transform of about 4 bn, with b
// transformed once; requires 5 bn <= NttCapacity().
void NttMultiplyUnbalanced(const Limb* a, std::size_t an, const Limb* b, std::size_t bn, Limb* out);

// Products longer than NttCapacity(): both operands in pieces of half a transform length, each
// transformed once, the product's coefficients in the pieces' base summed pointwise and inverted
// one at a time; any sizes with an, bn != 0, while NttCapacity() >= kNttMinimumPieceCapacity.
inline constexpr std::size_t kNttMinimumPieceCapacity = 64;
void NttMultiplyPieces(const Limb* a, std::size_t an, const Limb* b, std::size_t bn, Limb* out);
void NttSquarePieces(const Limb* a, std::size_t n, Limb* out);

// The cyclic product: the k limbs of a b mod (kBase^k - 1), where k = WrappedProductLength(minimum)
// for some minimum and an, bn <= 2k; 0 may come out as kBase^k - 1. Costs a transform of length
// k, so it pays when only a residue of a long product is needed; its limbs are made once the
// transforms are done, so that they and the transform's buffers are not held at once.
// WrappedProductLength is the shortest transform length k >= minimum, or 0 when minimum is above
// NttCapacity().
std::size_t WrappedProductLength(std::size_t minimum);
std::vector<Limb> NttMultiplyWrapped(const Limb* a, std::size_t an, const Limb* b, std::size_t bn,
                                     std::size_t k);

// Picks the kernel by size (thresholds.h); any sizes.
void MultiplyLimbs(const Limb* a, std::size_t an, const Limb* b, std::size_t bn, Limb* out);
void SquareLimbs(const Limb* a, std::size_t n, Limb* out);
// The same product as new limbs, `low` zero limbs below it; the operands' own zero limbs at the
// bottom stay out of the kernels. A product that takes one transform gets its limbs from
// NttProduct.
std::vector<Limb> ProductLimbs(const Limb* a, std::size_t an, const Limb* b, std::size_t bn,
                               std::size_t low);

}  // namespace engine::natural
