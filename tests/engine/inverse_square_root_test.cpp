// 1 / sqrt(a) as limbs: within 4 units of kBase^limbs / sqrt(a), checked exactly by squaring
// the bounds, over the precisions where the Newton steps' lengths change.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/inverse_square_root.h"

namespace {

namespace natural = engine::natural;
using natural::Natural;

TEST(InverseSquareRoot, IsWithinFourUnits) {
    for (const std::uint32_t a : {2u, 3u, 10005u, 999'999u}) {
        for (const std::size_t limbs : {2u, 3u, 4u, 7u, 64u, 65u, 1000u, 30'000u}) {
            const Natural x = engine::InverseSquareRoot(a, limbs);
            const Natural four = natural::FromUint(4);
            const Natural scaledOne =
                natural::ShiftLeftDigits(natural::FromUint(1), 2 * limbs * natural::kLimbDigits);
            auto aSquare = [a](const Natural& y) {
                return natural::MultiplySmall(natural::Square(y), a);
            };
            EXPECT_LE(natural::Compare(aSquare(natural::Subtract(x, four)), scaledOne), 0)
                << a << ", " << limbs << " limbs";
            EXPECT_GE(natural::Compare(aSquare(natural::Add(x, four)), scaledOne), 0)
                << a << ", " << limbs << " limbs";
        }
    }
}

}  // namespace
