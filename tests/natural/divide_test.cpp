// Quotients and remainders: native integers, then the defining identity a = q b + r, r < b on
// random operands of each size class and shape, and every kernel against the schoolbook one.

#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "engine/natural/divide_kernels.h"
#include "engine/natural/limb_ops.h"
#include "engine/natural/thresholds.h"
#include "random_naturals.h"

namespace engine::natural {
namespace {

using testing::kShapes;
using testing::RandomNaturals;
using testing::Shape;

void ExpectDivision(const Natural& a, const Natural& b, const Natural& q, const Natural& r) {
    ASSERT_LT(Compare(r, b), 0);
    ASSERT_EQ(Add(Multiply(q, b), r), a);
}

TEST(DivideTest, MatchesNativeIntegers) {
    RandomNaturals random;
    for (int i = 0; i < 500; ++i) {
        const std::uint64_t a = random.Uint(~std::uint64_t{0}) >> random.Uint(64);
        const std::uint64_t b = 1 + (random.Uint(~std::uint64_t{0}) >> random.Uint(64));
        Natural q, r;
        DivideWithRemainder(FromUint(a), FromUint(b), &q, &r);
        ASSERT_EQ(q, FromUint(a / b)) << a << " / " << b;
        ASSERT_EQ(r, FromUint(a % b)) << a << " % " << b;
    }
}

TEST(DivideTest, ByZeroIsRefused) {
    EXPECT_THROW(DivideWithRemainder(FromUint(1), Natural{}, nullptr, nullptr), std::domain_error);
}

TEST(DivideTest, OutputsMayAliasInputs) {
    Natural a = FromDigits("1000000000000000000000000000007");
    Natural b = FromDigits("1000000000000");
    DivideWithRemainder(a, b, &a, &b);
    EXPECT_EQ(ToDigits(a), "1000000000000000000");
    EXPECT_EQ(ToDigits(b), "7");
}

TEST(DivideTest, IdentityHoldsForEverySizeAndShape) {
    RandomNaturals random;
    const std::size_t sizes[] = {1, 2, 3, 7, 40, 150};
    for (std::size_t bn : sizes) {
        for (std::size_t extra : {0u, 1u, 2u, 5u, 60u, 200u}) {
            for (Shape shapeA : kShapes) {
                for (Shape shapeB : kShapes) {
                    SCOPED_TRACE(::testing::Message()
                                 << "bn=" << bn << " extra=" << extra << " shapes " << int(shapeA)
                                 << "," << int(shapeB));
                    const Natural a = random.Make(bn + extra, shapeA);
                    const Natural b = random.Make(bn, shapeB);
                    Natural q, r;
                    DivideWithRemainder(a, b, &q, &r);
                    ExpectDivision(a, b, q, r);
                }
            }
        }
    }
}

// Around the Newton threshold, quotients several times longer than the divisor (done in blocks
// that share one reciprocal), and operands long enough for the remainder to come from a wrapped
// product: the Newton kernel and the dispatcher against the schoolbook.
TEST(DivideTest, NewtonMatchesBasecase) {
    RandomNaturals random;
    const std::size_t t = kNewtonDivideThreshold;
    for (auto [bn, qn] : {std::pair<std::size_t, std::size_t>{t - 1, t},
                          {t, t - 1},
                          {t, t},
                          {t + 1, t + 2},
                          {t, 3 * t + 5},
                          {t + 7, 2 * t},
                          {2 * t, t + 3},
                          {3 * t, 3 * t},
                          {1500, 1500},
                          {1100, 2600},
                          {2500, 900}}) {
        for (Shape shapeA : kShapes) {
            for (Shape shapeB : kShapes) {
                SCOPED_TRACE(::testing::Message() << "bn=" << bn << " qn=" << qn << " shapes "
                                                  << int(shapeA) << "," << int(shapeB));
                const Natural a = random.Make(bn + qn - 1, shapeA);
                const Natural b = random.Make(bn, shapeB);
                if (Compare(a, b) < 0) {
                    continue;
                }
                Natural q, r, qNewton, rNewton;
                BasecaseDivide(a, b, &q, &r);
                ExpectDivision(a, b, q, r);
                NewtonDivide(a, b, &qNewton, &rNewton);
                ASSERT_EQ(qNewton, q);
                ASSERT_EQ(rNewton, r);
                DivideWithRemainder(a, b, &qNewton, &rNewton);
                ASSERT_EQ(qNewton, q);
            }
        }
    }
}

// The limbs of a 10^k as they are read, against the shifted number: every rest of k by the limb
// width, a top limb that spills into a new limb or not, and ranges that cut the zero limbs.
TEST(DivideTest, ShiftedDividendReadsTheShiftedLimbs) {
    RandomNaturals random;
    for (Shape shape : kShapes) {
        for (std::size_t limbs : {1u, 2u, 7u}) {
            const Natural a = random.Make(limbs, shape);
            for (std::uint64_t k : {0u, 1u, 5u, 8u, 9u, 10u, 26u, 27u, 40u}) {
                SCOPED_TRACE(::testing::Message()
                             << "shape " << int(shape) << " limbs=" << limbs << " k=" << k);
                const ShiftedDividend shifted(a, k);
                const Natural expected = ShiftLeftDigits(a, k);
                ASSERT_EQ(shifted.Size(), expected.limbs.size());
                std::vector<Limb> storage;
                const std::span<const Limb> whole = shifted.Whole(storage);
                ASSERT_EQ(std::vector<Limb>(whole.begin(), whole.end()), expected.limbs);
                for (std::size_t begin = 0; begin < shifted.Size(); begin += 3) {
                    std::vector<Limb> part(4, 7);
                    shifted.Read(begin, begin + 4, part.data());
                    for (std::size_t j = 0; j < 4; ++j) {
                        const Limb want =
                            begin + j < expected.limbs.size() ? expected.limbs[begin + j] : 0;
                        ASSERT_EQ(part[j], want) << begin + j;
                    }
                }
            }
        }
    }
    EXPECT_EQ(ShiftedDividend(Natural{}, 30).Size(), 0u);
}

// The division of a 10^k read a block at a time: quotients several times longer than divisors
// long enough for blocks shorter than the divisor, with shifts that leave a part of the blocks
// all zeros, against the schoolbook division of the shifted number.
TEST(DivideTest, ShiftedDividendMatchesBasecase) {
    RandomNaturals random;
    for (auto [bn, an, k] : {std::tuple<std::size_t, std::size_t, std::uint64_t>{500, 1000, 4500},
                             {500, 1001, 4501},
                             {460, 1400, 9 * 460 + 4},
                             {700, 2200, 1},
                             {700, 700, 6300},
                             {48, 100, 900},
                             {60, 30, 1000},
                             {3, 400, 17}}) {
        for (Shape shapeA : kShapes) {
            for (Shape shapeB : kShapes) {
                SCOPED_TRACE(::testing::Message()
                             << "bn=" << bn << " an=" << an << " k=" << k << " shapes "
                             << int(shapeA) << "," << int(shapeB));
                const Natural a = random.Make(an, shapeA);
                const Natural b = random.Make(bn, shapeB);
                Natural q, r, qShifted, rShifted;
                BasecaseDivide(ShiftLeftDigits(a, k), b, &q, &r);
                DivideShiftedWithRemainder(a, k, b, &qShifted, &rShifted);
                ASSERT_EQ(qShifted, q);
                ASSERT_EQ(rShifted, r);
            }
        }
    }
}

TEST(DivideTest, ReciprocalIsAtMostFiveLow) {
    RandomNaturals random;
    for (std::size_t n : {kNewtonDivideThreshold, 2 * kNewtonDivideThreshold + 1, std::size_t{700},
                          std::size_t{1500}, std::size_t{2900}}) {
        for (Shape shape : kShapes) {
            const Natural d = random.Make(n, shape);
            Natural exact;
            DivideWithRemainder(ShiftLeftLimbs(FromUint(1), 2 * n), d, &exact, nullptr);
            const Natural y = Reciprocal(d);
            ASSERT_LE(Compare(y, exact), 0) << n;
            ASSERT_LE(Compare(Subtract(exact, y), FromUint(5)), 0) << n;
        }
    }
}

// A divisor grown from a known one by limbs below it, its top k limbs the known one's plus c (a
// carry or borrow from below): the known reciprocal starts a Newton step where c is within two,
// and is passed over where not. Either way the reciprocal keeps its bounds.
TEST(DivideTest, ReciprocalFromAKnownOneIsAtMostFiveLow) {
    RandomNaturals random;
    for (std::size_t k : {std::size_t{300}, std::size_t{1201}}) {
        for (std::size_t below : {std::size_t{3}, k - 7, k + 1}) {
            for (int c : {-1, 0, 2, 3}) {
                SCOPED_TRACE(::testing::Message() << "k=" << k << " below=" << below << " c=" << c);
                const Natural known = random.Make(k);
                const Natural top = c < 0 ? Subtract(known, FromUint(1)) : Add(known, FromUint(c));
                const Natural d = Add(ShiftLeftLimbs(top, below), random.Make(below));
                Natural exact;
                DivideWithRemainder(ShiftLeftLimbs(FromUint(1), 2 * d.limbs.size()), d, &exact,
                                    nullptr);
                const Natural y = Reciprocal(d, {known, Reciprocal(known)});
                ASSERT_LE(Compare(y, exact), 0);
                ASSERT_LE(Compare(Subtract(exact, y), FromUint(5)), 0);
            }
        }
    }
}

TEST(DivideTest, QuotientLimbEstimateNeedsAddBack) {
    // Operands where the two-limb estimate of a quotient limb overshoots (Knuth's add-back case).
    const Natural a = FromDigits("4000000000000000000000000000000000000000000000");
    const Natural b = FromDigits("2000000000000000000000000000000000000000000001");
    Natural q, r;
    DivideWithRemainder(a, b, &q, &r);
    ExpectDivision(a, b, q, r);
    const Natural c = Subtract(Multiply(b, FromUint(999999999)), FromUint(1));
    DivideWithRemainder(c, b, &q, &r);
    EXPECT_EQ(q, FromUint(999999998));
    ExpectDivision(c, b, q, r);
}

}  // namespace
}  // namespace engine::natural
