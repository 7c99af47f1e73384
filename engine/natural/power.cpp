// a^e by binary powering: the exponent's bits from the top, a square for each and a product by
// a for each one bit. Decimal zeros at the end of a are taken out first and come back as a shift,
// so 10^k costs nothing.

#include <limits>
#include <new>

#include "engine/base/progress.h"
#include "engine/natural/divide_kernels.h"
#include "engine/natural/limb_ops.h"

namespace engine::natural {
namespace {

std::uint64_t TrailingDecimalZeros(const Natural& a) {
    std::uint64_t zeros = 0;
    std::size_t i = 0;
    for (; i < a.limbs.size() && a.limbs[i] == 0; ++i) {
        zeros += kLimbDigits;
    }
    for (Limb low = a.limbs[i]; low % 10 == 0; low /= 10) {
        ++zeros;
    }
    return zeros;
}

}  // namespace

Natural Power(const Natural& a, std::uint64_t e) {
    if (e == 0) {
        return FromUint(1);
    }
    if (a.IsZero()) {
        return {};
    }
    const std::uint64_t zeros = TrailingDecimalZeros(a);
    if (zeros != 0 && e > std::numeric_limits<std::uint64_t>::max() / zeros) {
        throw std::bad_alloc();  // more digits than memory can hold
    }
    const Natural base = ShiftRightDigits(a, zeros);
    Natural result = base;
    int bit = 63;
    while ((e >> bit & 1) == 0) {
        --bit;
    }
    // A step costs about the size of its result, which grows as the exponent's top bits.
    double total = 0;
    for (int b = bit - 1; b >= 0; --b) {
        total += static_cast<double>(e >> b);
    }
    engine::ProgressSteps steps(total);
    for (--bit; bit >= 0; --bit) {
        steps.Next(static_cast<double>(e >> bit));
        result = Square(result);
        if (e >> bit & 1) {
            result = Multiply(result, base);
        }
    }
    return ShiftLeftDigits(result, zeros * e);
}

}  // namespace engine::natural
