// The session's constants: cut to a lower precision, the longest kept, all within the bound.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "calc/constant_cache.h"

namespace {

using engine::Constant;

std::shared_ptr<std::string> Text(const char* text) {
    return std::make_shared<std::string>(text);
}

TEST(ConstantCache, CutsTheKeptTextAndSharesItWhole) {
    calc::CConstantCache cache(100);
    EXPECT_EQ(cache.Find(Constant::Pi, 2), nullptr);
    const auto pi = Text("3.14159");
    cache.Keep(Constant::Pi, pi);
    EXPECT_EQ(cache.Find(Constant::Pi, 5), pi);
    EXPECT_EQ(*cache.Find(Constant::Pi, 2), "3.14");
    EXPECT_EQ(*cache.Find(Constant::Pi, 0), "3.");
    EXPECT_EQ(cache.Find(Constant::Pi, 6), nullptr);
    EXPECT_EQ(cache.Find(Constant::E, 1), nullptr);
    cache.Keep(Constant::Pi, Text("3.14"));  // shorter: the longer stays
    EXPECT_EQ(cache.Find(Constant::Pi, 5), pi);
}

TEST(ConstantCache, StaysWithinItsBound) {
    calc::CConstantCache cache(12);
    cache.Keep(Constant::E, Text("2.7182818284590"));  // alone beyond the bound
    EXPECT_EQ(cache.Find(Constant::E, 1), nullptr);
    cache.Keep(Constant::Pi, Text("3.1415"));
    cache.Keep(Constant::InvPi, Text("0.31"));
    EXPECT_EQ(cache.HeldBytes(), 10u);
    // The newest stays; the others go, longest first, until it fits.
    cache.Keep(Constant::E, Text("2.71828"));
    EXPECT_EQ(cache.Find(Constant::Pi, 1), nullptr);
    EXPECT_EQ(*cache.Find(Constant::InvPi, 2), "0.31");
    EXPECT_EQ(*cache.Find(Constant::E, 5), "2.71828");
    EXPECT_EQ(cache.HeldBytes(), 11u);
}

}  // namespace
