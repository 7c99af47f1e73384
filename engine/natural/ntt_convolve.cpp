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

void MultiplyAndInvert(const Transform& transform, const Montgomery& m, std::uint32_t* fa,
                       const std::uint32_t* fb, std::size_t n) {
    MultiplyPointwiseAll(fa, fb, n, transform.PointwiseFactor(), m);
    transform.Inverse(fa);
}

Residues Convolve(const Prime& prime, const Limb* a, std::size_t an, const Limb* b, std::size_t bn,
                  std::size_t n, SpareResidues& spare) {
    const Transform transform(prime, n);
    const std::size_t operands = b != nullptr ? 2 : 1;
    Residues f[2];
    for (std::size_t i = 0; i < operands; ++i) {
        f[i] = spare.Take();
    }
    ForLength(n, operands, [&](std::size_t i) {
        LoadTransformed(transform, prime.m, i == 0 ? a : b, i == 0 ? an : bn, n, f[i].get());
    });
    MultiplyAndInvert(transform, prime.m, f[0].get(), b != nullptr ? f[1].get() : f[0].get(), n);
    if (operands == 2) {
        spare.Give(f[1]);
    }
    return std::move(f[0]);
}

}  // namespace engine::natural::ntt
