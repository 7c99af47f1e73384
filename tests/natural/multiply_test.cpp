// Products: the schoolbook kernel against native integers, every faster kernel and the dispatcher
// against the schoolbook one on each size class, around the crossovers, with runs of 9s and
// powers of the base.

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/natural/limb_ops.h"
#include "engine/natural/multiply_kernels.h"
#include "engine/natural/thread_pool.h"
#include "engine/natural/thresholds.h"
#include "random_naturals.h"

namespace engine::natural {
namespace {

using testing::kShapes;
using testing::RandomNaturals;
using testing::Shape;

using Kernel = void (*)(const Limb*, std::size_t, const Limb*, std::size_t, Limb*);
using SquareKernel = void (*)(const Limb*, std::size_t, Limb*);

// The kernels write every limb of their output: it starts as no limb ever is.
constexpr Limb kUnwritten = 0xFFFFFFFF;

std::vector<Limb> Product(Kernel kernel, const Natural& a, const Natural& b) {
    std::vector<Limb> out(a.limbs.size() + b.limbs.size(), kUnwritten);
    kernel(a.limbs.data(), a.limbs.size(), b.limbs.data(), b.limbs.size(), out.data());
    return out;
}

std::vector<Limb> SquareOf(SquareKernel kernel, const Natural& a) {
    std::vector<Limb> out(2 * a.limbs.size(), kUnwritten);
    kernel(a.limbs.data(), a.limbs.size(), out.data());
    return out;
}

TEST(MultiplyTest, BasecaseMatchesNativeProducts) {
    RandomNaturals random;
    for (int i = 0; i < 200; ++i) {
        const std::uint64_t a = random.Uint(~std::uint64_t{0}) >> random.Uint(64);
        const std::uint64_t b = random.Uint(~std::uint64_t{0}) >> random.Uint(64);
        __extension__ unsigned __int128 p = (unsigned __int128)a * b;
        std::string expected;
        do {
            expected.insert(expected.begin(), char('0' + int(p % 10)));
            p /= 10;
        } while (p != 0);
        ASSERT_EQ(ToDigits(Multiply(FromUint(a), FromUint(b))), expected) << a << " * " << b;
    }
}

TEST(MultiplyTest, SchoolbookIdentities) {
    // (B^n - 1)^2 = B^2n - 2 B^n + 1: every column of the schoolbook sum is at its largest.
    RandomNaturals random;
    for (std::size_t n : {1u, 15u, 16u, 17u, 40u, 200u}) {
        const Natural nines = random.Make(n, Shape::kNines);
        const Natural power = random.Make(n + 1, Shape::kPowerOfBase);
        const Natural expected = Add(Subtract(Square(power), Add(power, power)), FromUint(1));
        EXPECT_EQ(MakeNatural(Product(BasecaseMultiply, nines, nines)), expected) << n;
        EXPECT_EQ(MakeNatural(SquareOf(BasecaseSquare, nines)), expected) << n;
    }
}

// The sizes each kernel is compared at: small, both sides of each crossover, and a few large.
std::vector<std::size_t> SizesAround(std::size_t threshold) {
    return {threshold - 1, threshold, threshold + 1, 2 * threshold + 3};
}

TEST(MultiplyTest, FastKernelsMatchBasecase) {
    RandomNaturals random;
    std::vector<std::size_t> sizes = {1, 2, 3, 5, 8, 33, 64, 100, 257, 1000};
    for (std::size_t threshold : {kKaratsubaThreshold, kKaratsubaSquareThreshold, kNttThreshold / 2,
                                  kNttSquareThreshold / 2}) {
        for (std::size_t s : SizesAround(threshold)) {
            sizes.push_back(s);
        }
    }
    for (std::size_t an : sizes) {
        for (Shape shape : kShapes) {
            SCOPED_TRACE(::testing::Message() << "an=" << an << " shape=" << int(shape));
            const Natural a = random.Make(an, shape);
            const Natural b = random.Make(an - random.Uint(an / 2 + 1), shape);
            const std::vector<Limb> expected = Product(BasecaseMultiply, a, b);
            ASSERT_EQ(Product(NttMultiply, a, b), expected);
            ASSERT_EQ(Product(MultiplyLimbs, a, b), expected);
            if (an >= 2 && 2 * b.limbs.size() > an + 1) {
                ASSERT_EQ(Product(KaratsubaMultiply, a, b), expected);
            }
            const std::vector<Limb> square = Product(BasecaseMultiply, a, a);
            ASSERT_EQ(SquareOf(BasecaseSquare, a), square);
            ASSERT_EQ(SquareOf(NttSquare, a), square);
            ASSERT_EQ(SquareOf(SquareLimbs, a), square);
            if (an >= 2) {
                ASSERT_EQ(SquareOf(KaratsubaSquare, a), square);
            }
        }
    }
}

TEST(MultiplyTest, UnbalancedOperandsMatchBasecase) {
    RandomNaturals random;
    for (auto [an, bn] : {std::pair<std::size_t, std::size_t>{1000, 1},
                          {1000, 31},
                          {1000, 40},
                          {3000, 700},
                          {777, 400},
                          {5000, 300},
                          {9001, 1000}}) {
        for (Shape shape : kShapes) {
            SCOPED_TRACE(::testing::Message() << an << "x" << bn << " shape=" << int(shape));
            const Natural a = random.Make(an, shape);
            const Natural b = random.Make(bn, shape);
            const std::vector<Limb> expected = Product(BasecaseMultiply, a, b);
            ASSERT_EQ(Product(MultiplyLimbs, a, b), expected);
            ASSERT_EQ(Product(MultiplyLimbs, b, a), expected);
            ASSERT_EQ(Product(NttMultiply, b, a), expected);
            if (an >= 4 * bn) {
                ASSERT_EQ(Product(NttMultiplyUnbalanced, a, b), expected);
            }
        }
    }
}

// Multiply hands products that take one transform to a path of their own, which makes the limbs
// only after the transforms, with the operands' low zero limbs below them.
TEST(MultiplyTest, MultiplyOfTransformSizesMatchesBasecase) {
    RandomNaturals random;
    for (auto [an, bn] : {std::pair<std::size_t, std::size_t>{kNttThreshold / 2, kNttThreshold / 2},
                          {1000, 700},
                          {700, 1000}}) {
        for (std::size_t za : {0, 3}) {
            for (std::size_t zb : {0, 2}) {
                SCOPED_TRACE(::testing::Message()
                             << an << "x" << bn << " zeros " << za << ", " << zb);
                const Natural a = random.Make(an, Shape::kRandom);
                const Natural b = random.Make(bn, Shape::kNines);
                const Natural expected =
                    ShiftLeftLimbs(MakeNatural(Product(BasecaseMultiply, a, b)), za + zb);
                ASSERT_EQ(Multiply(ShiftLeftLimbs(a, za), ShiftLeftLimbs(b, zb)), expected);
            }
        }
    }
}

// Karatsuba at the edge of its precondition: the shortest b its split allows, and the longest,
// for every a up to past twice the threshold, so that its halves reach the schoolbook, the
// slices and Karatsuba again. All 9s make both sums of the middle term carry into their top limb.
TEST(MultiplyTest, KaratsubaAtTheEdgeOfItsSplitMatchesBasecase) {
    RandomNaturals random;
    for (std::size_t an = 2; an <= 2 * kKaratsubaThreshold + 8; ++an) {
        const Natural a = random.Make(an, Shape::kNines);
        const std::size_t shortest = (an + 1) / 2 + 1;
        for (std::size_t bn : {shortest, shortest + 1, an - 1, an}) {
            if (bn < shortest || bn > an) {
                continue;
            }
            SCOPED_TRACE(::testing::Message() << an << "x" << bn);
            const Natural b = random.Make(bn, Shape::kNines);
            ASSERT_EQ(Product(KaratsubaMultiply, a, b), Product(BasecaseMultiply, a, b));
        }
        ASSERT_EQ(SquareOf(KaratsubaSquare, a), SquareOf(BasecaseSquare, a)) << an;
    }
}

#ifndef NDEBUG
TEST(MultiplyDeathTest, KaratsubaRefusesOperandsItCannotSplit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<Limb> a(10, 1), b(5, 1);
    std::vector<Limb> out(15);
    EXPECT_DEATH(KaratsubaMultiply(a.data(), 10, b.data(), 5, out.data()),
                 "bn > \\(an \\+ 1\\) / 2");
}
#endif

// Transforms long enough to be worked through in cache blocks (the longest through two levels of
// quarters), too long for the schoolbook as a
// reference: exact identities with runs of 9s, and random products checked modulo small primes.
Limb Residue(const std::vector<Limb>& limbs, Limb q) {
    Wide r = 0;
    for (std::size_t i = limbs.size(); i-- > 0;) {
        r = (r * kBase + limbs[i]) % q;
    }
    return Limb(r);
}

TEST(MultiplyTest, LongTransformsKeepIdentities) {
    RandomNaturals random;
    for (std::size_t n : {std::size_t{40000}, std::size_t{70001}, std::size_t{300001}}) {
        SCOPED_TRACE(n);
        const Natural nines = random.Make(n, Shape::kNines);
        const Natural power = random.Make(n + 1, Shape::kPowerOfBase);
        const Natural expected =
            Add(Subtract(ShiftLeftLimbs(FromUint(1), 2 * n), Add(power, power)), FromUint(1));
        EXPECT_EQ(MakeNatural(Product(NttMultiply, nines, nines)), expected);
        EXPECT_EQ(MakeNatural(SquareOf(NttSquare, nines)), expected);
        const Natural a = random.Make(n), b = random.Make(n - 12345);
        const std::vector<Limb> product = Product(NttMultiply, a, b);
        const std::vector<Limb> square = SquareOf(NttSquare, a);
        for (Limb q : {999999937u, 1000003u, 65521u}) {
            const Wide ra = Residue(a.limbs, q), rb = Residue(b.limbs, q);
            ASSERT_EQ(Residue(product, q), ra * rb % q) << q;
            ASSERT_EQ(Residue(square, q), ra * ra % q) << q;
        }
    }
}

// Transforms whose three primes go through their passes together on all threads (lengths 3 2^12
// and 3 2^14), and one whose primes run in turn through levels above the cache block: the same
// limbs as Karatsuba's on one thread and on four.
TEST(MultiplyTest, TransformsOnThreadsMatchKaratsuba) {
    RandomNaturals random;
    for (std::size_t n : {std::size_t{5000}, std::size_t{20000}, std::size_t{70001}}) {
        const Natural a = random.Make(n), b = random.Make(n - 7, Shape::kNines);
        const std::vector<Limb> product = Product(KaratsubaMultiply, a, b);
        const std::vector<Limb> square = SquareOf(KaratsubaSquare, a);
        for (std::size_t threads : {1, 4}) {
            SCOPED_TRACE(::testing::Message() << n << " limbs, " << threads << " threads");
            SetThreadCount(threads);
            EXPECT_EQ(Product(NttMultiply, a, b), product);
            EXPECT_EQ(SquareOf(NttSquare, a), square);
        }
    }
    SetThreadCount(0);
}

// The product modulo B^k - 1 against the full product folded by hand.
TEST(MultiplyTest, WrappedProductIsTheFoldedProduct) {
    RandomNaturals random;
    for (auto [an, bn, minimum] :
         {std::tuple<std::size_t, std::size_t, std::size_t>{1000, 900, 1000},
          {1536, 1536, 1536},
          {3000, 500, 1600},
          {700, 700, 1400}}) {
        for (Shape shape : kShapes) {
            SCOPED_TRACE(::testing::Message() << an << "x" << bn << " shape=" << int(shape));
            const Natural a = random.Make(an, shape), b = random.Make(bn, shape);
            const std::size_t k = WrappedProductLength(minimum);
            ASSERT_GE(k, minimum);
            const std::vector<Limb> wrapped =
                NttMultiplyWrapped(a.limbs.data(), an, b.limbs.data(), bn, k);
            // Fold the full product: B^k = 1 modulo B^k - 1.
            const Natural full = MakeNatural(Product(BasecaseMultiply, a, b));
            Natural folded;
            for (std::size_t offset = 0; offset < full.limbs.size(); offset += k) {
                folded = Add(folded, LowLimbs(ShiftRightLimbs(full, offset), k));
            }
            const Natural modulus = Subtract(ShiftLeftLimbs(FromUint(1), k), FromUint(1));
            while (Compare(folded, modulus) > 0) {
                folded = Add(LowLimbs(folded, k), ShiftRightLimbs(folded, k));
            }
            Natural result = MakeNatural(wrapped);
            if (result == modulus) {
                result = Natural{};
            }
            if (folded == modulus) {
                folded = Natural{};
            }
            ASSERT_EQ(result, folded);
        }
    }
}

TEST(MultiplyTest, ZeroAndOne) {
    const Natural x = FromDigits("123456789123456789123456789");
    EXPECT_TRUE(Multiply(x, Natural{}).IsZero());
    EXPECT_TRUE(Multiply(Natural{}, x).IsZero());
    EXPECT_TRUE(Square(Natural{}).IsZero());
    EXPECT_EQ(Multiply(x, FromUint(1)), x);
}

}  // namespace
}  // namespace engine::natural
