// Square roots, powers, factorials and binomials: small tables of known values, then the
// defining properties on random and extreme operands.

#include <gtest/gtest.h>

#include <vector>

#include "engine/natural/limb_ops.h"
#include "engine/natural/product_tree.h"
#include "engine/natural/thread_pool.h"
#include "random_naturals.h"

namespace engine::natural {
namespace {

using testing::kShapes;
using testing::RandomNaturals;
using testing::Shape;

void ExpectFloorRoot(const Natural& a, const Natural& root) {
    const Natural next = Add(root, FromUint(1));
    ASSERT_LE(Compare(Square(root), a), 0);
    ASSERT_GT(Compare(Square(next), a), 0);
}

TEST(SquareRootTest, SmallValues) {
    struct Case {
        const char* a;
        const char* root;
    } cases[] = {{"0", "0"},
                 {"1", "1"},
                 {"2", "1"},
                 {"3", "1"},
                 {"4", "2"},
                 {"99", "9"},
                 {"100", "10"},
                 {"999999999999999999", "999999999"},
                 {"1000000000000000000", "1000000000"},
                 {"200000000000000000000000000000000000000000", "447213595499957939281"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ToDigits(SquareRoot(FromDigits(c.a))), c.root) << c.a;
    }
}

TEST(SquareRootTest, FloorRootOfEveryShapeAndSize) {
    RandomNaturals random;
    for (std::size_t n : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 17u, 64u, 301u, 1201u}) {
        for (Shape shape : kShapes) {
            SCOPED_TRACE(::testing::Message() << "n=" << n << " shape=" << int(shape));
            const Natural a = random.Make(n, shape);
            ExpectFloorRoot(a, SquareRoot(a));
            // Perfect squares and their neighbours.
            const Natural square = Square(a);
            ASSERT_EQ(SquareRoot(square), a);
            ExpectFloorRoot(Subtract(square, FromUint(1)),
                            SquareRoot(Subtract(square, FromUint(1))));
        }
    }
}

// 3 725290298 461914062 times 4^14 is 10^27 - 2^27: on its own it takes j = 14 to normalise, but
// low limbs of at least half a limb period carry 4^14 a over an even limb boundary, where j = 13
// is the one. Roots of these came out wrong while that carry went unnoticed.
TEST(SquareRootTest, NormalisingPowerCarriedByTheLowLimbs) {
    for (std::size_t low : {1u, 3u, 5u}) {
        for (Limb fill : {kBase - 1, kBase / 2}) {
            Natural a;
            a.limbs.assign(low, fill);
            a.limbs.insert(a.limbs.end(), {461914062, 725290298, 3});
            SCOPED_TRACE(::testing::Message() << "low=" << low << " fill=" << fill);
            ExpectFloorRoot(a, SquareRoot(a));
        }
    }
}

// Sizes around the kernels' crossovers (the top level's divisor of about a quarter of the
// radicand's limbs against the Newton threshold; products against the transform's thresholds;
// transforms long enough to run on the pool; 34400 limbs, whose levels split below half to fit
// their transforms), odd and even limb counts (every normalising power
// of 4), with perfect squares and their neighbours, which take the exact top level. The same
// roots on one thread and on several.
TEST(SquareRootTest, FloorRootAroundThresholds) {
    RandomNaturals random;
    const std::size_t sizes[] = {190, 191, 192, 193, 194, 195, 385, 769, 1537, 3073, 20001, 34400};
    std::vector<Natural> radicands, roots;
    for (std::size_t n : sizes) {
        for (Shape shape : kShapes) {
            radicands.push_back(random.Make(n, shape));
        }
        const Natural root = random.Make(n / 2);
        const Natural square = Square(root);
        radicands.push_back(square);
        radicands.push_back(Subtract(square, FromUint(1)));
        radicands.push_back(Add(square, FromUint(1)));
        radicands.push_back(Add(square, MultiplySmall(root, 2)));  // (root + 1)^2 - 1
    }
    for (const Natural& a : radicands) {
        SCOPED_TRACE(::testing::Message() << "limbs=" << a.limbs.size());
        roots.push_back(SquareRoot(a));
        ExpectFloorRoot(a, roots.back());
    }
    for (std::size_t threads : {1u, 4u}) {
        SetThreadCount(threads);
        for (std::size_t i = 0; i < radicands.size(); ++i) {
            ASSERT_EQ(SquareRoot(radicands[i]), roots[i]) << "threads=" << threads << " i=" << i;
        }
    }
    SetThreadCount(0);
}

// Past the length from which the levels' sums, differences and the final unscaling run by ranges
// on the pool (carries and the unscaling's remainders cross the ranges), for each normalising
// power's parity, with a perfect square's neighbours, which take the exact top level.
TEST(SquareRootTest, LongRootsOnThePool) {
    RandomNaturals random;
    SetThreadCount(4);
    for (std::size_t n : {std::size_t{600001}, std::size_t{600002}}) {
        SCOPED_TRACE(::testing::Message() << "limbs=" << n);
        const Natural a = random.Make(n);
        ExpectFloorRoot(a, SquareRoot(a));
        const Natural root = random.Make(n / 2);
        const Natural square = Square(root);
        ASSERT_EQ(SquareRoot(square), root);
        ASSERT_EQ(SquareRoot(Subtract(square, FromUint(1))), Subtract(root, FromUint(1)));
    }
    SetThreadCount(0);
}

TEST(PowerTest, KnownValues) {
    const struct {
        std::uint64_t base, exponent;
        std::string expected;
    } cases[] = {
        {0, 0, "1"},
        {0, 5, "0"},
        {7, 1, "7"},
        {2, 64, "18446744073709551616"},
        {3, 40, "12157665459056928801"},
        {10, 30, "1" + std::string(30, '0')},
        {1200, 3, "1728000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToDigits(Power(FromUint(c.base), c.exponent)), c.expected)
            << c.base << "^" << c.exponent;
    }
}

TEST(PowerTest, MatchesRepeatedProduct) {
    RandomNaturals random;
    for (Shape shape : kShapes) {
        const Natural a = random.Make(3, shape);
        Natural expected = FromUint(1);
        for (std::uint64_t e = 0; e < 40; ++e) {
            ASSERT_EQ(Power(a, e), expected) << "e=" << e << " shape=" << int(shape);
            expected = Multiply(expected, a);
        }
    }
}

TEST(FactorialTest, MatchesRepeatedProduct) {
    Natural expected = FromUint(1);
    for (std::uint64_t n = 0; n <= 300; ++n) {
        if (n > 0) {
            expected = MultiplySmall(expected, Limb(n));
        }
        ASSERT_EQ(Factorial(n), expected) << n;
    }
    EXPECT_EQ(ToDigits(Factorial(25)), "15511210043330985984000000");
}

// Into the transform's sizes: the prime-power factorial against the plain product of 1..n, and
// binomials against factorials.
TEST(FactorialTest, LargeFactorialsMatchTheProductOfTheirFactors) {
    for (std::uint64_t n : {1000u, 4999u, 30000u}) {
        std::vector<std::uint64_t> factors(n);
        for (std::uint64_t i = 0; i < n; ++i) {
            factors[i] = i + 1;
        }
        ASSERT_EQ(Factorial(n), ProductOfSmall(factors)) << n;
    }
    for (auto [n, r] :
         {std::pair<std::uint64_t, std::uint64_t>{3000, 1500}, {20000, 7}, {9000, 8990}}) {
        Natural expected;
        DivideWithRemainder(Factorial(n), Multiply(Factorial(r), Factorial(n - r)), &expected,
                            nullptr);
        ASSERT_EQ(Binomial(FromUint(n), r), expected) << n << " over " << r;
    }
}

TEST(BinomialTest, KnownValuesAndPascalsRule) {
    const struct {
        std::uint64_t n, r;
        const char* expected;
    } cases[] = {
        {5, 2, "10"},
        {5, 6, "0"},
        {0, 0, "1"},
        {52, 5, "2598960"},
        {100, 50, "100891344545564193334812497256"},
        {100, 98, "4950"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToDigits(Binomial(FromUint(c.n), c.r)), c.expected) << c.n << " over " << c.r;
    }
    const Natural big = FromDigits("123456789012345678901234567890");
    EXPECT_EQ(Binomial(big, 1), big);
    for (std::uint64_t r = 1; r < 30; ++r) {
        ASSERT_EQ(Binomial(Add(big, FromUint(1)), r), Add(Binomial(big, r), Binomial(big, r - 1)))
            << r;
    }
}

}  // namespace
}  // namespace engine::natural
