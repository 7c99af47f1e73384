#pragma once
// The cyclic convolution modulo one prime: the operands loaded, transformed, multiplied
// pointwise and transformed back.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/natural/limb_ops.h"
#include "engine/natural/ntt_transform.h"

namespace engine::natural::ntt {

// Buffers of a transform's length given back, for the next operand or prime of the same
// product: a fresh page costs a fault and its clearing (the 10^9-digit product in pieces, which
// asked for 57 buffers of 100 MB, spent 16 of its 32 CPU seconds in the kernel). One thread at a
// time.
class SpareResidues {
public:
    explicit SpareResidues(std::size_t n) : m_n(n) {}

    Residues Take() {
        if (m_spare.empty()) {
            return MakeResidues(m_n);
        }
        Residues r = std::move(m_spare.back());
        m_spare.pop_back();
        return r;
    }
    void Give(Residues& r) { m_spare.push_back(std::move(r)); }

private:
    std::size_t m_n;
    std::vector<Residues> m_spare;
};

// The operand a loaded into out and transformed.
void LoadTransformed(const Transform& transform, const Montgomery& m, const Limb* a, std::size_t an,
                     std::size_t n, std::uint32_t* out);
Residues Transformed(const Transform& transform, const Montgomery& m, const Limb* a, std::size_t an,
                     std::size_t n);

// fa = the cyclic convolution whose operands' transforms are fa and fb, modulo the prime.
void MultiplyAndInvert(const Transform& transform, const Montgomery& m, std::uint32_t* fa,
                       const std::uint32_t* fb, std::size_t n);

// The cyclic convolution of a and b (b == nullptr: of a with itself) modulo the prime, of
// length n, in a buffer of spare; the two operands are transformed at once, and the second one's
// buffer goes back to spare.
Residues Convolve(const Prime& prime, const Limb* a, std::size_t an, const Limb* b, std::size_t bn,
                  std::size_t n, SpareResidues& spare);

// The same modulo the three primes at once, into r: every pass (the loads, the radix-3 pass,
// each level, the cache blocks) is one step over all six arrays, not three trees of steps side
// by side. For transforms short enough that all the primes' residues are held together.
void ConvolveAtOnce(const Limb* a, std::size_t an, const Limb* b, std::size_t bn, std::size_t n,
                    Residues (&r)[3]);

}  // namespace engine::natural::ntt
