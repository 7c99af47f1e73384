// Pi, 1/pi and e to a number of decimals: known decimals far out, and every shorter text a
// prefix of a longer one (which catches a series cut a term short and a cut rounded instead of
// truncated).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/constant_digits.h"

namespace {

using engine::Constant;
using engine::ConstantText;

struct KnownDecimals {
    const char* name;
    Constant constant;
    std::int64_t first;  // the position of the first of `decimals`, 1 for the first decimal
    const char* decimals;
};

// Pi's from published tables of its decimals: the six nines from decimal 762 on, and the ten
// decimals that end the first million. The others, and the decimals after pi's millionth, were
// checked against arb.
const KnownDecimals kKnown[] = {
    {"PiStart", Constant::Pi, 1, "14159265358979323846"},
    {"PiSixNines", Constant::Pi, 761, "49999998"},
    {"PiFirstMillionEnd", Constant::Pi, 999991, "5779458151"},
    {"PiAfterFirstMillion", Constant::Pi, 1000001, "3092756283"},
    {"InvPiStart", Constant::InvPi, 1, "31830988618379067153"},
    {"InvPiFirstMillionEnd", Constant::InvPi, 999991, "8641279475"},
    {"EStart", Constant::E, 1, "71828182845904523536"},
    {"EFirstMillionEnd", Constant::E, 999991, "7694228188"},
};

class ConstantDecimals : public testing::TestWithParam<KnownDecimals> {};

TEST_P(ConstantDecimals, AreThePublishedOnes) {
    const KnownDecimals& known = GetParam();
    const std::string digits(known.decimals);
    const std::int64_t last = known.first + static_cast<std::int64_t>(digits.size()) - 1;
    const std::string text = ConstantText(known.constant, last);
    ASSERT_EQ(text.size(), static_cast<std::size_t>(last) + 2);
    EXPECT_EQ(text.substr(static_cast<std::size_t>(known.first) + 1), digits);
}

INSTANTIATE_TEST_SUITE_P(Known, ConstantDecimals, testing::ValuesIn(kKnown),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConstantText, ShorterTextsAreTruncationsOfLongerOnes) {
    constexpr std::int64_t kLongest = 400;
    for (const Constant constant : {Constant::Pi, Constant::InvPi, Constant::E}) {
        const std::string longest = ConstantText(constant, kLongest);
        for (std::int64_t decimals = 0; decimals < kLongest; ++decimals) {
            ASSERT_EQ(ConstantText(constant, decimals),
                      longest.substr(0, static_cast<std::size_t>(decimals) + 2))
                << "constant " << static_cast<int>(constant) << ", " << decimals << " decimals";
        }
    }
}

TEST(ConstantText, CutsInsideARunOfNinesWithoutRoundingUp) {
    // Decimals 762 to 767 of pi are nines, followed by an 8 (kKnown's PiSixNines).
    EXPECT_EQ(ConstantText(Constant::Pi, 765).substr(762), "49999");
}

TEST(ConstantText, FewDecimals) {
    EXPECT_EQ(ConstantText(Constant::Pi, 0), "3.");
    EXPECT_EQ(ConstantText(Constant::InvPi, 0), "0.");
    EXPECT_EQ(ConstantText(Constant::E, 1), "2.7");
}

}  // namespace
