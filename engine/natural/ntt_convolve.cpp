/*
 * Convolves limb sequences modulo the transform's primes. Operands become residues, go through the
 * forward transform, are multiplied pointwise and inverted, the result replacing the first
 * operand's residues. A null b means there is no second operand, as for a square, and saves its
 * buffer. Callers choose between one prime at a time with reused buffers and three primes
 * together, which holds up to six buffers of n residues.
 */
#include "engine/natural/ntt_convolve.h"

namespace engine::natural::ntt {

void LoadTransformed(const Transform& transform, const Montgomery& m, const Limb* a, std::size_t an,
                     std::size_t n, std::uint32_t* out) {
    LoadResidues(a, an, n, out, m);
    transform.Forward(out);
}
Residues Transformed(const Transform& transform, const Montgomery& m, const Limb* a, std::size_t an,
                     std::size_t n) {
    Residues fa = MakeResidues(n);
    LoadTransformed(transform, m, a, an, n, fa.get());
    return fa;
}

// Overwrites fa with the result but only reads fb, so one transformed operand can serve several
// products.
void MultiplyAndInvert(const Transform& transform, const Montgomery& m, std::uint32_t* fa,
                       const std::uint32_t* fb, std::size_t n) {
    MultiplyPointwiseAll(fa, fb, n, transform.PointwiseFactor(), m);
    transform.Inverse(fa);
}

namespace {

// r[i] = the convolution modulo primes[i], with f[i] for b's residues (a product); each pass
// over all of them at once.
void ConvolveInto(const Prime* primes, std::size_t count, const Limb* a, std::size_t an,
                  const Limb* b, std::size_t bn, std::size_t n, Residues* r, Residues* f) {
    std::vector<Transform> transforms;
    // pairs keeps pointers into this vector, so it must not reallocate while it grows.
    transforms.reserve(count);
    // Fixed room: count must not exceed kMostPairs.
    Transform::Convolving pairs[Transform::kMostPairs];
    for (std::size_t i = 0; i < count; ++i) {
        transforms.emplace_back(primes[i], n);
        pairs[i] = {&transforms[i],
                    {a, an, r[i].get(), &primes[i].m},
                    {b, bn, b != nullptr ? f[i].get() : nullptr, &primes[i].m}};
    }
    Transform::ConvolveAll(pairs, count);
}

}  // namespace

Residues Convolve(const Prime& prime, const Limb* a, std::size_t an, const Limb* b, std::size_t bn,
                  std::size_t n, SpareResidues& spare) {
    Residues r = spare.Take();
    Residues f = b != nullptr ? spare.Take() : Residues();
    ConvolveInto(&prime, 1, a, an, b, bn, n, &r, &f);
    // Only b's buffer goes back for reuse; r passes to the caller.
    if (b != nullptr) {
        spare.Give(f);
    }
    return r;
}

void ConvolveAtOnce(const Limb* a, std::size_t an, const Limb* b, std::size_t bn, std::size_t n,
                    Residues (&r)[3]) {
    Residues f[3];
    for (std::size_t i = 0; i < 3; ++i) {
        r[i] = MakeResidues(n);
        if (b != nullptr) {
            f[i] = MakeResidues(n);
        }
    }
    ConvolveInto(kPrimes, 3, a, an, b, bn, n, r, f);
}

}  // namespace engine::natural::ntt
