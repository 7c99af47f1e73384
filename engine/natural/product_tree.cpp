#include "engine/natural/product_tree.h"

#include <vector>

#include "engine/cancel.h"

namespace engine::natural {

Natural ProductOf(std::span<const Natural> factors) {
    if (factors.empty()) {
        return FromUint(1);
    }
    if (factors.size() == 1) {
        return factors[0];
    }
    CheckCancel();
    const std::size_t half = factors.size() / 2;
    return Multiply(ProductOf(factors.first(half)), ProductOf(factors.subspan(half)));
}

Natural ProductOfSmall(std::span<const std::uint64_t> factors) {
    // A packed leaf stays below kBase^2 = 10^18, two limbs.
    constexpr std::uint64_t kLeafLimit = std::uint64_t{kBase} * kBase;
    std::vector<Natural> leaves;
    std::uint64_t leaf = 1;
    for (std::uint64_t factor : factors) {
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
