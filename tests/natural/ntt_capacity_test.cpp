// Products and divisions longer than the transform can carry. The capacity is lowered so that
// the paths that split such products run at sizes the schoolbook can check; with assertions on,
// any transform asked for more than the capacity stops the test.

#include <gtest/gtest.h>

#include <vector>

#include "engine/natural/divide_kernels.h"
#include "engine/natural/limb_ops.h"
#include "engine/natural/multiply_kernels.h"
#include "random_naturals.h"

namespace engine::natural {
namespace {

using testing::RandomNaturals;
using testing::Shape;

constexpr std::size_t kLoweredCapacity = 4096;

std::vector<Limb> Product(const Natural& a, const Natural& b, bool schoolbook) {
    std::vector<Limb> out(a.limbs.size() + b.limbs.size());
    (schoolbook ? BasecaseMultiply : MultiplyLimbs)(a.limbs.data(), a.limbs.size(), b.limbs.data(),
                                                    b.limbs.size(), out.data());
    return out;
}

TEST(NttCapacityTest, LoweredToTheLongestTransformLengthAndRestored) {
    for (auto [asked, capacity] : {std::pair<std::size_t, std::size_t>{4096, 4096},
                                   {4097, 4096},
                                   {6143, 4096},
                                   {6144, 6144},
                                   {8191, 6144},
                                   {1, 1},
                                   {0, 1},
                                   {kNttMaxLimbs + 1, kNttMaxLimbs},
                                   {kNttMaxLimbs - 1, kNttMaxLimbs / 2},
                                   {std::size_t{1} << 26, kNttMaxLimbs / 2},
                                   {kNttMaxLimbs / 2 - 1, std::size_t{1} << 25}}) {
        const ScopedNttCapacity lowered(asked);
        EXPECT_EQ(NttCapacity(), capacity) << asked;
    }
    EXPECT_EQ(NttCapacity(), kNttMaxLimbs);
}

// Balanced products (transformed pieces), unbalanced ones (slices of one transform), squares,
// and runs of 9s, at product lengths on both sides of the capacity and well past it.
TEST(NttCapacityTest, ProductsPastTheCapacityMatchTheSchoolbook) {
    const ScopedNttCapacity lowered(kLoweredCapacity);
    RandomNaturals random;
    const std::size_t c = kLoweredCapacity;
    for (auto [an, bn] : {std::pair<std::size_t, std::size_t>{c / 2, c / 2},
                          {c / 2, c / 2 + 1},
                          {c / 2 + 1, c / 2 + 1},
                          {c, c - 1},
                          {3 * c, 3 * c},
                          {4 * c, c / 5 + 1},
                          {5 * c, c / 4},
                          {3 * c, c}}) {
        for (Shape shape : {Shape::kRandom, Shape::kNines}) {
            SCOPED_TRACE(::testing::Message() << an << "x" << bn << " shape=" << int(shape));
            const Natural a = random.Make(an, shape);
            const Natural b = random.Make(bn, shape);
            ASSERT_EQ(Product(a, b, false), Product(a, b, true));
            ASSERT_EQ(Product(b, a, false), Product(a, b, true));
            std::vector<Limb> square(2 * an);
            SquareLimbs(a.limbs.data(), an, square.data());
            ASSERT_EQ(square, Product(a, a, true));
        }
    }
}

// The pieces' kernel on its own at a capacity where products of a few thousand limbs take many
// pieces: operands of one limb, of one piece and a bit, far apart in length, and squares.
TEST(NttCapacityTest, PiecesMatchTheSchoolbook) {
    const ScopedNttCapacity lowered(256);
    RandomNaturals random;
    for (auto [an, bn] : {std::pair<std::size_t, std::size_t>{1, 1},
                          {300, 1},
                          {128, 128},
                          {129, 128},
                          {300, 97},
                          {1000, 1000},
                          {5000, 130},
                          {4097, 4095}}) {
        for (Shape shape : {Shape::kRandom, Shape::kNines}) {
            SCOPED_TRACE(::testing::Message() << an << "x" << bn << " shape=" << int(shape));
            const Natural a = random.Make(an, shape);
            const Natural b = random.Make(bn, shape);
            std::vector<Limb> out(an + bn);
            NttMultiplyPieces(a.limbs.data(), an, b.limbs.data(), bn, out.data());
            ASSERT_EQ(out, Product(a, b, true));
            NttMultiplyPieces(b.limbs.data(), bn, a.limbs.data(), an, out.data());
            ASSERT_EQ(out, Product(a, b, true));
            std::vector<Limb> square(2 * an);
            NttSquarePieces(a.limbs.data(), an, square.data());
            ASSERT_EQ(square, Product(a, a, true));
        }
    }
}

// The reciprocal and the remainder come from wrapped products of about |b| + 3 and |q| + 5 limbs
// while those fit the transform, and from full products past it: the sizes put both just below,
// at and just above the capacity.
TEST(NttCapacityTest, NewtonDivisionPastTheCapacityIsExact) {
    const ScopedNttCapacity lowered(kLoweredCapacity);
    RandomNaturals random;
    const std::size_t c = kLoweredCapacity;
    for (auto [bn, qn] : {std::pair<std::size_t, std::size_t>{c - 4, c - 6},
                          {c - 3, c - 5},
                          {c - 2, c - 4},
                          {2 * c, c / 2},
                          {c / 3, 3 * c}}) {
        for (Shape shape : {Shape::kRandom, Shape::kNines, Shape::kSmallTop}) {
            SCOPED_TRACE(::testing::Message()
                         << "bn=" << bn << " qn=" << qn << " shape=" << int(shape));
            const Natural a = random.Make(bn + qn, shape);
            const Natural b = random.Make(bn, shape);
            Natural q, r;
            NewtonDivide(a, b, &q, &r);
            ASSERT_LT(Compare(r, b), 0);
            ASSERT_EQ(Add(Multiply(q, b), r), a);
        }
    }
    for (std::size_t n : {c - 4, c - 3, c - 2}) {
        const Natural d = random.Make(n, Shape::kSmallTop);
        const Natural y = Reciprocal(d);
        const Natural power = ShiftLeftLimbs(FromUint(1), 2 * n);
        ASSERT_LE(Compare(Multiply(y, d), power), 0) << n;
        ASSERT_GT(Compare(Multiply(Add(y, FromUint(6)), d), power), 0) << n;
    }
}

}  // namespace
}  // namespace engine::natural
