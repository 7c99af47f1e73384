// Products longer than the transform can carry. Both operands are cut into pieces of L = n / 2
// limbs, n a transform length: with X = kBase^L, a = sum a_i X^i, b = sum b_j X^j, and the
// product's coefficient k is c_k = sum_(i + j = k) a_i b_j, of degree below 2L - 1 < n, which a
// transform of length n gives without wrapping. Each piece is transformed once and each c_k
// inverted once, its products summed pointwise: 2 (ka + kb) - 1 transforms of length n, where
// one transform of the whole would take 3 of about (ka + kb) n / 2, and no Karatsuba levels
// padded up to transform lengths. The coefficients c_k overlap by L - 1 places; the first two
// primes' residues are added into arrays of the product's length, and the last prime's joined
// with them as they come (StreamedJoin): each coefficient is below min(an, bn) (kBase - 1)^2 as
// before.

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "engine/base/progress.h"
#include "engine/natural/cpu_features.h"
#include "engine/natural/multiply_kernels.h"
#include "engine/natural/ntt_convolve.h"
#include "engine/natural/ntt_join.h"
#include "engine/natural/work_meter.h"

namespace engine::natural {
namespace {

using namespace ntt;

struct PieceLayout {
    std::size_t n;      // transform length
    std::size_t piece;  // L = n / 2
    std::size_t aPieces, bPieces;
};

// Of the transform lengths from a sixteenth of the capacity up to it, the one of least estimated
// cost: butterflies and a few passes for each transform, and for each pointwise product a pass
// that streams three arrays through memory, where the transforms' stages mostly stay in the
// cache (the 10^9-digit product on all threads spent 10% of its samples there with 81 pairs of
// pieces of 1.3 10^7 limbs; it takes 25 pairs of 2.5 10^7 limbs now, whose time did not differ
// from the 81 pairs' beyond the noise of a machine loaded 8-20).
PieceLayout LayoutPieces(std::size_t an, std::size_t bn) {
    PieceLayout best{};
    double bestCost = 0;
    const std::size_t capacity = NttCapacity();
    for (std::size_t n = capacity; n >= capacity / 16 && n >= 4;
         n = LongestTransformLength(n - 1)) {
        const std::size_t piece = n / 2;
        const std::size_t ka = (an + piece - 1) / piece, kb = (bn + piece - 1) / piece;
        const double transforms = static_cast<double>(2 * (ka + kb) - 1);
        const double cost =
            static_cast<double>(n) * (transforms * (std::log2(static_cast<double>(n)) + 4) +
                                      8.0 * static_cast<double>(ka * kb));
        if (best.n == 0 || cost < bestCost) {
            best = {n, piece, ka, kb};
            bestCost = cost;
        }
    }
    return best;
}

// sum = a b (first) or sum + a b, pointwise, times the transform's factor, on all threads.
void MultiplyAccumulateAll(std::uint32_t* sum, const std::uint32_t* a, const std::uint32_t* b,
                           std::size_t n, std::uint32_t c, bool first, const Montgomery& m) {
    ParallelRanges(n, kNttRangeGrain, [&](std::size_t, std::size_t begin, std::size_t end) {
        RunKernels<QUILLARO_AVX2_ONLY(MultiplyAccumulateAvx2), MultiplyAccumulate>(
            sum + begin, a + begin, b + begin, end - begin, c, first, m);
        CountWork(2 * (end - begin));
    });
}

// The coefficients c_k of a b (b == nullptr: a^2) modulo the prime, each given in turn to
// place(k, c), c[0, min(2L - 1, an + bn - 1 - k L)) its residues, which place may change. a's
// pieces are transformed when first needed, and each operand's given back after its last use,
// so that at most ka + kb transforms are held beside the sum.
template <class Place>
void ConvolvePieces(const Prime& prime, const Limb* a, std::size_t an, const Limb* b,
                    std::size_t bn, const PieceLayout& layout, SpareResidues& spare,
                    Place&& place) {
    const Montgomery& m = prime.m;
    const std::size_t n = layout.n, piece = layout.piece;
    const std::size_t ka = layout.aPieces, kb = layout.bPieces;
    const bool square = b == nullptr;
    const Transform transform(prime, n);
    const auto transformPiece = [&](const Limb* x, std::size_t xn, std::size_t i) {
        const std::size_t begin = i * piece;
        Residues f = spare.Take();
        LoadTransformed(transform, m, x + begin, std::min(piece, xn - begin), n, f.get());
        return f;
    };
    std::vector<Residues> fa(ka), fb(square ? 0 : kb);
    for (std::size_t j = 0; j < fb.size(); ++j) {
        fb[j] = transformPiece(b, bn, j);
    }
    const std::uint32_t factor = transform.PointwiseFactor();
    const std::uint32_t twiceFactor = m.Add(factor, factor);
    Residues sum = spare.Take();
    for (std::size_t k = 0; k + 1 < ka + kb; ++k) {
        if (k < ka) {
            fa[k] = transformPiece(a, an, k);
        }
        const std::size_t first = k < kb ? 0 : k - kb + 1, last = std::min(k, ka - 1);
        // A square's pairs (i, k - i) and (k - i, i) are one product taken twice.
        for (std::size_t i = first; i <= (square ? std::min(last, k / 2) : last); ++i) {
            const std::uint32_t* y = square ? fa[k - i].get() : fb[k - i].get();
            const std::uint32_t c = square && 2 * i != k ? twiceFactor : factor;
            MultiplyAccumulateAll(sum.get(), fa[i].get(), y, n, c, i == first, m);
        }
        if (k + 1 >= kb) {
            spare.Give(fa[first]);  // a_first meets no b_j beyond j = kb - 1
        }
        if (!square && k + 1 >= ka) {
            spare.Give(fb[k + 1 - ka]);
        }
        transform.Inverse(sum.get());
        place(k, sum.get());
    }
    spare.Give(sum);
}

// x[t] = x[t] + y[t] modulo the prime (or y[t] alone from t = added on), for t < count, on all
// threads.
void AddResidues(std::uint32_t* x, const std::uint32_t* y, std::size_t count, std::size_t added,
                 const Montgomery& m) {
    ParallelRanges(count, kNttRangeGrain, [&](std::size_t, std::size_t from, std::size_t to) {
        for (std::size_t t = from; t < to; ++t) {
            x[t] = t < added ? m.Add(x[t], y[t]) : y[t];
        }
        CountWork(to - from);
    });
}

// The coefficients c_k of one prime overlap-added into r[0, an + bn - 1): c_k at k L, its first
// L - 1 places on the top of c_(k - 1).
struct OverlapAdd {
    const Montgomery& m;
    std::size_t piece, coefficients;
    std::uint32_t* r;

    void operator()(std::size_t k, const std::uint32_t* c) const {
        const std::size_t begin = k * piece;
        AddResidues(r + begin, c, std::min(coefficients - begin, 2 * piece - 1),
                    k == 0 ? 0 : piece - 1, m);
    }
};

// The last prime's coefficients joined with the first two primes' residues (r0 in out, r1) as
// they come: once c_k is in, places [k L, (k + 1) L) are final, so only the top of c_k waits for
// c_(k + 1), and no array of the product's length is held for the last prime. Each segment's
// carry goes into the next one once that is joined.
class StreamedJoin {
public:
    StreamedJoin(std::size_t piece, std::size_t coefficients, std::size_t groups,
                 const std::uint32_t* r1, Limb* out)
        : m_piece(piece),
          m_coefficients(coefficients),
          m_groups(groups),
          m_r1(r1),
          m_out(out),
          m_top(MakeResidues(piece)) {}

    void operator()(std::size_t k, std::uint32_t* c) {
        const std::size_t begin = k * m_piece;
        const std::size_t length = std::min(m_coefficients - begin, 2 * m_piece - 1);
        AddResidues(c, m_top.get(), m_topLength, m_topLength, kPrimes[2].m);
        // The last segment takes the product's top limb too, which holds what is carried out
        // of it.
        const bool last = k + 1 == m_groups;
        const std::size_t final = last ? length : m_piece;
        const std::size_t limbs = last ? final + 1 : final;
        Wide carry = JoinAndCarry(m_out + begin, m_r1 + begin, c, final, m_out + begin, limbs);
        const Natural pending = FromUint(m_pending);
        assert(pending.limbs.size() <= limbs);
        carry += AddInto(m_out + begin, limbs, pending.limbs.data(), pending.limbs.size());
        assert(!last || carry == 0);  // the product has an + bn limbs
        m_pending = carry;
        m_topLength = length - final;
        std::copy(c + final, c + length, m_top.get());
    }

private:
    std::size_t m_piece, m_coefficients, m_groups;
    const std::uint32_t* m_r1;
    Limb* m_out;
    Residues m_top;  // the top of the last coefficient, m_topLength places
    std::size_t m_topLength = 0;
    Wide m_pending = 0;  // carried into the next segment
};

// The an + bn limbs of a b (b == nullptr: a^2) into out, in pieces; the first prime's residues
// wait in out.
void PiecewiseProduct(const Limb* a, std::size_t an, const Limb* b, std::size_t bn, Limb* out) {
    const PieceLayout layout = LayoutPieces(std::max(an, bn), std::min(an, bn));
    if (b != nullptr && an < bn) {
        std::swap(a, b);
        std::swap(an, bn);
    }
    const std::size_t coefficients = an + bn - 1;
    // Progress: a step a prime, the join going along with the last.
    engine::ProgressSteps steps(3.3);
    SpareResidues spare(layout.n);
    steps.Next(1);
    ConvolvePieces(kPrimes[0], a, an, b, bn, layout, spare,
                   OverlapAdd{kPrimes[0].m, layout.piece, coefficients, out});
    Residues r1 = MakeResidues(coefficients);
    steps.Next(1);
    ConvolvePieces(kPrimes[1], a, an, b, bn, layout, spare,
                   OverlapAdd{kPrimes[1].m, layout.piece, coefficients, r1.get()});
    steps.Next(1.3);
    ConvolvePieces(kPrimes[2], a, an, b, bn, layout, spare,
                   StreamedJoin(layout.piece, coefficients, layout.aPieces + layout.bPieces - 1,
                                r1.get(), out));
}

}  // namespace

void NttMultiplyPieces(const Limb* a, std::size_t an, const Limb* b, std::size_t bn, Limb* out) {
    assert(an != 0 && bn != 0 && NttCapacity() >= kNttMinimumPieceCapacity);
    PiecewiseProduct(a, an, b, bn, out);
}

void NttSquarePieces(const Limb* a, std::size_t n, Limb* out) {
    assert(n != 0 && NttCapacity() >= kNttMinimumPieceCapacity);
    PiecewiseProduct(a, n, nullptr, n, out);
}

}  // namespace engine::natural
