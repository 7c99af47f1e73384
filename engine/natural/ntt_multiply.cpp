// Products by number-theoretic transform. The limbs are the coefficients of a polynomial; the
// cyclic convolution of length n >= an + bn - 1 is computed modulo three primes (ntt_primes.h,
// transforms in ntt_transform.h), and the Chinese remainder theorem rebuilds each coefficient,
// which is below min(an, bn) (kBase - 1)^2 < p0 p1 p2 (ntt_join.h). A carry pass then turns
// coefficients into limbs. n is a power of two or three times one, whichever is the smaller above
// an + bn - 1, so that a product just past a power of two does not pay for twice its length.
//
// On all threads (thread_pool.h): the three primes, the two operands' forward transforms and the
// transforms' own parts run as tasks. Every task writes its own part of an array, so no result
// depends on the thread count. Products longer than the transform can carry: ntt_pieces.cpp.

#include <algorithm>
#include <cassert>
#include <memory>
#include <vector>

#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/natural/multiply_kernels.h"
#include "engine/natural/ntt_convolve.h"
#include "engine/natural/ntt_join.h"
#include "engine/natural/ntt_primes_joined.h"
#include "engine/natural/thread_pool.h"
#include "engine/natural/work_meter.h"

namespace engine::natural {
namespace {

using namespace ntt;

// The cyclic convolution of a and b of length n, joined and carried as JoinedConvolution.
template <class Output>
Wide Convolution(const Limb* a, std::size_t an, const Limb* b, std::size_t bn, std::size_t n,
                 std::size_t coefficients, Output&& output, std::size_t outLength) {
    return JoinedConvolution(
        n, coefficients,
        [&](const Prime& prime, SpareResidues& spare) {
            return Convolve(prime, a, an, b, bn, n, spare);
        },
        [&](Residues(&r)[3]) { ConvolveAtOnce(a, an, b, bn, n, r); }, output, outLength);
}

// The an + bn limbs of a b (b == nullptr: a^2) written to output().
template <class Output>
void Product(const Limb* a, std::size_t an, const Limb* b, std::size_t bn, Output&& output) {
    const std::size_t outLength = an + bn;
    Convolution(a, an, b, bn, TransformLength(outLength - 1), outLength - 1, output, outLength);
}

}  // namespace

void NttMultiply(const Limb* a, std::size_t an, const Limb* b, std::size_t bn, Limb* out) {
    assert(an + bn <= NttCapacity());
    if (an == 0 || bn == 0) {
        std::fill_n(out, an + bn, 0);
        return;
    }
    Product(a, an, b, bn, [out] { return out; });
}

std::vector<Limb> NttProduct(const Limb* a, std::size_t an, const Limb* b, std::size_t bn,
                             std::size_t low) {
    assert(an != 0 && bn != 0 && an + bn <= NttCapacity());
    std::vector<Limb> out;
    Product(a, an, b, bn, [&] {
        out = ZeroLimbs(low + an + bn);
        return out.data() + low;
    });
    return out;
}

void NttSquare(const Limb* a, std::size_t n, Limb* out) {
    assert(2 * n <= NttCapacity());
    if (n == 0) {
        return;
    }
    Product(a, n, nullptr, n, [out] { return out; });
}

void NttMultiplyUnbalanced(const Limb* a, std::size_t an, const Limb* b, std::size_t bn,
                           Limb* out) {
    assert(bn != 0 && an >= 4 * bn && 5 * bn <= NttCapacity());
    // Slices of a, each with b in one transform of length n >= 4 bn; b is transformed once.
    const std::size_t n = TransformLength(4 * bn);
    const std::size_t slice = n - bn + 1;
    const Transform transforms[] = {{kPrimes[0], n}, {kPrimes[1], n}, {kPrimes[2], n}};
    Residues fb[3];
    ForLength(n, 3,
              [&](std::size_t i) { fb[i] = Transformed(transforms[i], kPrimes[i].m, b, bn, n); });
    std::unique_ptr<Limb[]> part(new Limb[slice + bn]);
    for (std::size_t offset = 0; offset < an; offset += slice) {
        const std::size_t length = std::min(slice, an - offset);
        const std::size_t coefficients = length + bn - 1;
        Residues r[3];
        ForLength(n, 3, [&](std::size_t i) {
            r[i] = Transformed(transforms[i], kPrimes[i].m, a + offset, length, n);
            MultiplyAndInvert(transforms[i], kPrimes[i].m, r[i].get(), fb[i].get(), n);
            if (i == 0) {
                MoveResiduesTo(r[0], coefficients, part.get());
            }
        });
        JoinAndCarry(part.get(), r[1].get(), r[2].get(), coefficients, part.get(), length + bn);
        // The slice's product goes above the one before, which ends bn limbs into it: those are
        // added, the rest copied, so that the add is not over the slice's whole length on one
        // thread and out needs no clearing first.
        const std::size_t overlap = offset == 0 ? 0 : bn;
        std::copy(part.get() + overlap, part.get() + length + bn, out + offset + overlap);
        AddInto(out + offset, an + bn - offset, part.get(), overlap);
    }
}

void ReleaseKeptMemory() {
    ClearTwiddleCache();
    ReleaseKeptBuffers();
}

std::size_t WrappedProductLength(std::size_t minimum) {
    return minimum <= NttCapacity() ? TransformLength(minimum) : 0;
}

std::vector<Limb> NttMultiplyWrapped(const Limb* a, std::size_t an, const Limb* b, std::size_t bn,
                                     std::size_t k) {
    assert(k != 0 && k <= NttCapacity() && TransformLength(k) == k && an <= 2 * k && bn <= 2 * k);
    std::vector<Limb> out;
    // kBase^k = 1 modulo kBase^k - 1: what is carried out at the top comes back at the bottom.
    Wide carry = Convolution(
        a, an, b, bn, k, k,
        [&] {
            out = ZeroLimbs(k);
            return out.data();
        },
        k);
    while (carry != 0) {
        const Natural low = FromUint(carry);
        carry = AddInto(out.data(), k, low.limbs.data(), low.limbs.size());
    }
    return out;
}

}  // namespace engine::natural
