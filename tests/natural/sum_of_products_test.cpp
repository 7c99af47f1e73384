// a b + c d in one transform against two products and an addition: below the transform, with the
// primes one after the other and at once, with low zero limbs under either product, with runs of
// 9s (the largest coefficients) and where the products are too uneven to share a transform.

#include <gtest/gtest.h>

#include <cstddef>

#include "engine/natural/sum_of_products.h"
#include "random_naturals.h"

namespace engine::natural {
namespace {

using testing::RandomNaturals;
using testing::Shape;

struct Sizes {
    std::size_t a, b, c, d;
    std::size_t aZeros = 0, dZeros = 0;  // low zero limbs put under a and under d
};

const Sizes kSizes[] = {
    {1, 1, 1, 1},
    {30, 20, 25, 25},
    {300, 300, 200, 250},
    {3000, 2900, 2000, 2500, 400},
    {5000, 5000, 3000, 4000, 0, 700},
    {40000, 39000, 30000, 33000, 5000},
    {60000, 1000, 500, 500},
    {2000, 2000, 0, 300},
};

Natural WithLowZeros(Natural n, std::size_t zeros) {
    if (!n.IsZero()) {
        n.limbs.insert(n.limbs.begin(), zeros, 0);
    }
    return n;
}

TEST(SumOfProductsTest, EqualsTwoProductsAdded) {
    RandomNaturals random;
    for (const Shape shape : {Shape::kRandom, Shape::kNines}) {
        for (const Sizes& s : kSizes) {
            const Natural a = WithLowZeros(random.Make(s.a, shape), s.aZeros);
            const Natural b = random.Make(s.b, shape);
            const Natural c = random.Make(s.c, shape);
            const Natural d = WithLowZeros(random.Make(s.d, shape), s.dZeros);
            ASSERT_EQ(SumOfProducts(a, b, c, d), Add(Multiply(a, b), Multiply(c, d)))
                << "sizes " << s.a << ", " << s.b << ", " << s.c << ", " << s.d << ", shape "
                << static_cast<int>(shape);
        }
    }
}

}  // namespace
}  // namespace engine::natural
