/*
 * Folds the number's base-100 slots, highest first, into one 64-bit value, giving up on a fraction
 * or on overflow.
 */
#include "engine/whole_number.h"

namespace engine {

std::optional<std::uint64_t> WholeMagnitude(const CBigNumber& x) {
    constexpr std::uint64_t kMax = UINT64_MAX;
    if (x.FracLen() != 0) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (std::int32_t k = x.IntLen() - 1; k >= 0; --k) {
        const unsigned pair = x.IntBuffer()[k] % 100;
        // Tested before the step, because value * 100 + pair would wrap silently.
        if (value > (kMax - pair) / 100) {
            return std::nullopt;
        }
        value = value * 100 + pair;
    }
    return value;
}

}  // namespace engine
