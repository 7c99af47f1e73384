// The bridge to the limb layer against the plain road through digit text, on random numbers of
// many lengths and scales; the limbs read from the pairs a range at a time against them.
#include "engine/scaled_natural.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/big_number.h"

namespace {

namespace natural = engine::natural;

unsigned Seed() {
    const char* text = std::getenv("QUILLARO_SEED");
    return text != nullptr ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 20261222u;
}

std::string RandomDigits(std::mt19937& random, int count) {
    std::string digits;
    for (int i = 0; i < count; ++i) {
        // Runs of 0s and 9s more often than their share.
        const unsigned pick = random() % 6;
        digits += pick == 0 ? '0' : pick == 1 ? '9' : static_cast<char>('0' + random() % 10);
    }
    return digits;
}

// Short numbers, and longer ones that the conversions take eighteen digits at a time, at every
// offset of those blocks against the limbs and the point.
class ScaledNaturalLengths : public testing::TestWithParam<int> {};

TEST_P(ScaledNaturalLengths, ConversionsAgreeWithDigitText) {
    const unsigned seed = Seed();
    SCOPED_TRACE("QUILLARO_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> length(0, GetParam());
    std::uniform_int_distribution<int> scale(-25, 60);
    for (int i = 0; i < 3000; ++i) {
        const std::string text = (random() % 2 ? "-" : "") + RandomDigits(random, length(random)) +
                                 "." + RandomDigits(random, length(random));
        const CBigNumber x(text);
        const engine::ScaledNatural scaled = engine::ToScaledNatural(x);
        EXPECT_EQ(scaled.value, natural::FromDigits(engine::PointlessDigits(x))) << text;
        EXPECT_EQ(scaled.scale, x.FracDigitCount()) << text;
        // Any range of the limbs straight from the pairs, zeros above the top.
        const engine::PairLimbs source(x);
        ASSERT_EQ(source.Size(), scaled.value.limbs.size()) << text;
        const std::size_t begin = random() % (source.Size() + 2);
        std::vector<natural::Limb> part(random() % 5);
        source.Read(begin, begin + part.size(), part.data());
        for (std::size_t j = 0; j < part.size(); ++j) {
            const std::size_t i = begin + j;
            EXPECT_EQ(part[j], i < source.Size() ? scaled.value.limbs[i] : 0) << text << " " << i;
        }

        const std::int64_t places = scale(random);
        const std::string digits = natural::ToDigits(scaled.value);
        const CBigNumber back = engine::FromScaledNatural(scaled.value, places, x.IsNegative());
        const CBigNumber expected = engine::NumberFromDigits(digits, places, x.IsNegative());
        EXPECT_EQ(back.ToText(true), expected.ToText(true)) << digits << " places " << places;
        EXPECT_EQ(back.IntLen(), expected.IntLen()) << digits << " places " << places;
        EXPECT_EQ(back.FracLen(), expected.FracLen()) << digits << " places " << places;
    }
}

INSTANTIATE_TEST_SUITE_P(UpTo, ScaledNaturalLengths, testing::Values(40, 400));

}  // namespace
