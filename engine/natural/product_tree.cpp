#include "engine/natural/product_tree.h"

#include <bit>
#include <vector>

#include "engine/base/cancel.h"
#include "engine/base/progress.h"
#include "engine/natural/thread_pool.h"
#include "engine/natural/thresholds.h"
#include "engine/natural/work_meter.h"

namespace engine::natural {

namespace {

// Whether the factors hold at least kParallelProductLimbs limbs; counts no further than that.
bool HoldsManyLimbs(std::span<const Natural> factors) {
    std::size_t limbs = 0;
    for (const Natural& factor : factors) {
        limbs += factor.limbs.size();
        if (limbs >= kParallelProductLimbs) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The halves of a big tree are multiplied out at once.
Natural ProductOf(std::span<const Natural> factors) {
    if (factors.empty()) {
        return FromUint(1);
    }
    if (factors.size() == 1) {
        return factors[0];
    }
    CheckCancel();
    const std::size_t half = factors.size() / 2;
    // Each level of the tree costs about the same; the halves hold all levels but this one.
    const auto levels = static_cast<double>(std::bit_width(factors.size()));
    engine::ProgressSteps steps(levels);
    Natural low, high;
    const auto lowHalf = [&] { low = ProductOf(factors.first(half)); };
    const auto highHalf = [&] { high = ProductOf(factors.subspan(half)); };
    if (HoldsManyLimbs(factors)) {
        steps.Next(levels - 1);
        ParallelInvoke(lowHalf, highHalf);
    } else {
        steps.Next((levels - 1) / 2);
        lowHalf();
        steps.Next((levels - 1) / 2);
        highHalf();
    }
    steps.Next(1);
    return Multiply(low, high);
}

Natural ProductOfSmall(std::span<const std::uint64_t> factors) {
    // A packed leaf stays below kBase^2 = 10^18, two limbs.
    constexpr std::uint64_t kLeafLimit = std::uint64_t{kBase} * kBase;
    // A division a factor: some tens of units each.
    constexpr std::size_t kFactorBlock = 1 << 12;
    std::vector<Natural> leaves;
    std::uint64_t leaf = 1;
    for (std::size_t i = 0; i < factors.size(); ++i) {
        if (i % kFactorBlock == kFactorBlock - 1) {
            CountWork(kFactorBlock * 32);
        }
        const std::uint64_t factor = factors[i];
        if (factor != 0 && leaf > kLeafLimit / factor) {
            leaves.push_back(FromUint(leaf));
            leaf = 1;
        }
        leaf *= factor;
    }
    leaves.push_back(FromUint(leaf));
    return ProductOf(leaves);
}

}  // namespace engine::natural
