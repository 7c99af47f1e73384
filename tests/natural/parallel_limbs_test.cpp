// Sums, differences and copies by ranges on all threads against the one-thread kernels, on
// lengths past the parallel threshold where a carry or borrow crosses every range boundary.

#include "engine/natural/parallel_limbs.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/natural/thread_pool.h"
#include "engine/natural/thresholds.h"

namespace engine::natural {
namespace {

struct Operands {
    const char* name;
    std::vector<Limb> a, b;
};

std::vector<Operands> Cases() {
    const std::size_t n = 3 * kParallelLinearLimbs + 7;
    std::mt19937 random(3);
    std::vector<Limb> noise(n);
    for (Limb& limb : noise) {
        limb = random() % kBase;
    }
    return {
        // a + 1 carries, and 0 - 1 borrows, through every limb.
        {"carry through all", std::vector<Limb>(n, kBase - 1), {1}},
        {"borrow through all", std::vector<Limb>(n, 0), {1}},
        {"random", noise, std::vector<Limb>(noise.rbegin(), noise.rend() - 5)},
        {"b shorter than a range", noise, std::vector<Limb>(noise.begin(), noise.begin() + 1000)},
    };
}

TEST(ParallelLimbsTest, SumsAndDifferencesMatchOneThread) {
    SetThreadCount(4);
    for (const Operands& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::size_t an = c.a.size(), bn = c.b.size();
        std::vector<Limb> expected(an), actual(an);
        Limb carry = AddLimbs(expected.data(), c.a.data(), an, c.b.data(), bn);
        EXPECT_EQ(AddLimbsOnAll(actual.data(), c.a.data(), an, c.b.data(), bn), carry);
        EXPECT_EQ(actual, expected);
        carry = SubtractLimbs(expected.data(), c.a.data(), an, c.b.data(), bn);
        EXPECT_EQ(SubtractLimbsOnAll(actual.data(), c.a.data(), an, c.b.data(), bn), carry);
        EXPECT_EQ(actual, expected);
        // In place, as the square root uses them.
        actual = c.a;
        EXPECT_EQ(SubtractLimbsOnAll(actual.data(), actual.data(), an, c.b.data(), bn), carry);
        EXPECT_EQ(actual, expected);
    }
    SetThreadCount(0);
}

TEST(ParallelLimbsTest, HighLimbsDropTheLowOnesAndTheZeroTop) {
    SetThreadCount(4);
    std::vector<Limb> limbs(2 * kParallelLinearLimbs + 3);
    for (std::size_t i = 0; i < limbs.size(); ++i) {
        limbs[i] = Limb(i % kBase);
    }
    limbs.push_back(0);
    const Natural high = HighLimbsOnAll(limbs.data(), limbs.size(), 5);
    EXPECT_EQ(high, MakeNatural(std::vector<Limb>(limbs.begin() + 5, limbs.end())));
    EXPECT_TRUE(HighLimbsOnAll(limbs.data(), limbs.size(), limbs.size()).IsZero());
    SetThreadCount(0);
}

}  // namespace
}  // namespace engine::natural
