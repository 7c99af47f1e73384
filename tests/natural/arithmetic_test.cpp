// Sums, differences, small products, shifts and comparisons against native 128-bit integers.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/natural/natural.h"
#include "engine/natural/thread_pool.h"
#include "random_naturals.h"

namespace engine::natural {
namespace {

// __int128 is a compiler extension; __extension__ keeps pedantic builds from warning about it.
__extension__ typedef unsigned __int128 Quad;

// Remainders come out least significant first, which is the order of the limbs. The loop ends once
// the value is zero, so zero has no limbs and no number gets a leading zero limb.
Natural FromQuad(Quad v) {
    Natural n;
    for (; v != 0; v /= kBase) {
        n.limbs.push_back(Limb(v % kBase));
    }
    return n;
}

TEST(ArithmeticTest, MatchesNativeIntegers) {
    testing::RandomNaturals random;
    const Quad edges[] = {0,
                          1,
                          999999999,
                          1000000000,
                          999999999999999999ull,
                          1000000000000000000ull,
                          ~std::uint64_t{0}};
    std::vector<Quad> values(std::begin(edges), std::end(edges));
    // The random right shift spreads the magnitudes; without it nearly all values would be close
    // to 64 bits long.
    for (int i = 0; i < 40; ++i) {
        values.push_back(random.Uint(~std::uint64_t{0}) >> random.Uint(64));
    }
    // Each ordered pair is tried, a value with itself included. All values fit in 64 bits, so
    // neither a + b nor a * b can overflow the 128-bit reference.
    for (Quad a : values) {
        for (Quad b : values) {
            const Natural na = FromQuad(a), nb = FromQuad(b);
            ASSERT_EQ(Add(na, nb), FromQuad(a + b));
            ASSERT_EQ(Compare(na, nb), a < b ? -1 : a > b ? 1 : 0);
            // A negative difference throws, which NegativeDifferenceIsRefused covers.
            if (a >= b) {
                ASSERT_EQ(Subtract(na, nb), FromQuad(a - b));
            }
            // MultiplySmall takes its factor as one limb, so larger values of b are left out.
            if (b < kBase) {
                ASSERT_EQ(MultiplySmall(na, Limb(b)), FromQuad(a * b));
            }
        }
    }
}

// Long small products run by ranges on the pool, each range's carry added into the next: the
// same limbs as the general product, on one thread and on several, also where a carry runs
// through a range of nines into the next.
TEST(ArithmeticTest, LongSmallProductsByRanges) {
    testing::RandomNaturals random;
    // 300001 is not a multiple of four, so four threads cannot split it evenly.
    for (std::size_t n : {std::size_t{1} << 17, std::size_t{300001}}) {
        for (testing::Shape shape : {testing::Shape::kRandom, testing::Shape::kNines}) {
            const Natural a = random.Make(n, shape);
            // kBase - 1 is the largest factor a limb can hold and gives the largest carries.
            for (Limb factor : {Limb{2}, Limb{268435456}, kBase - 1}) {
                // Computed outside the thread loop, so both thread counts are held against the
                // same limbs.
                const Natural expected = Multiply(a, FromUint(factor));
                for (std::size_t threads : {1u, 4u}) {
                    SetThreadCount(threads);
                    ASSERT_EQ(MultiplySmall(a, factor), expected)
                        << "n=" << n << " factor=" << factor << " threads=" << threads;
                }
            }
        }
    }
    // The count is not tied to this test, so the 4 set last would otherwise carry over into later
    // ones.
    SetThreadCount(0);
}

TEST(ArithmeticTest, CarriesAndBorrowsRunThroughNines) {
    testing::RandomNaturals random;
    const Natural nines = random.Make(50, testing::Shape::kNines);
    const Natural power = random.Make(51, testing::Shape::kPowerOfBase);
    const Natural one = FromUint(1);
    // Adding one to 50 limbs of nines carries through all of them and adds a 51st limb. Both
    // operand orders are tried because either side may be the longer one.
    EXPECT_EQ(Add(nines, one), power);
    EXPECT_EQ(Add(one, nines), power);
    EXPECT_EQ(Subtract(power, one), nines);
    EXPECT_TRUE(Subtract(power, power).IsZero());
    EXPECT_EQ(Compare(nines, power), -1);
}

TEST(ArithmeticTest, NegativeDifferenceIsRefused) {
    EXPECT_THROW(Subtract(FromUint(5), FromUint(6)), std::invalid_argument);
    // The second operand is larger by its length here, while 5 and 6 differ only in value.
    EXPECT_THROW(Subtract(FromUint(5), FromDigits("10000000000")), std::invalid_argument);
}

TEST(ArithmeticTest, DigitShifts) {
    const Natural n = FromDigits("123456789123");
    for (std::uint64_t k : {0u, 1u, 8u, 9u, 10u, 18u, 25u}) {
        SCOPED_TRACE(k);
        const Natural shifted = ShiftLeftDigits(n, k);
        EXPECT_EQ(ToDigits(shifted), "123456789123" + std::string(k, '0'));
        EXPECT_EQ(ShiftRightDigits(shifted, k), n);
    }
    // Dropped digits are cut, not rounded: 123456789123 without its last five is 1234567, although
    // 89123 would round it up.
    EXPECT_EQ(ToDigits(ShiftRightDigits(n, 5)), "1234567");
    // The number has 12 digits, so this is the smallest shift that leaves nothing.
    EXPECT_TRUE(ShiftRightDigits(n, 12).IsZero());
    EXPECT_TRUE(ShiftRightDigits(n, 100).IsZero());
    // Zero has to stay without limbs; appended zero limbs would break its single representation.
    EXPECT_TRUE(ShiftLeftDigits(Natural{}, 30).IsZero());
}

}  // namespace
}  // namespace engine::natural
