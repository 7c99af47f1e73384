#include "engine/scaled_natural.h"

#include "engine/number_access.h"

namespace engine {

std::string PointlessDigits(const CBigNumber& x) {
    const std::int64_t intCount = x.IntDigitCount();
    const std::int64_t count = intCount + x.FracDigitCount();
    // The writers put a terminating zero behind their last character.
    std::string digits(static_cast<std::size_t>(count) + 1, '\0');
    x.WriteIntDigits(digits.data(), intCount, false);
    x.WriteFracDigits(digits.data() + intCount, count - intCount, false);
    digits.pop_back();
    return digits;
}

ScaledNatural ToScaledNatural(const CBigNumber& x) {
    return {natural::FromDigits(PointlessDigits(x)), x.FracDigitCount()};
}

CBigNumber NumberFromDigits(std::string_view digits, std::int64_t places, bool negative) {
    CBigNumber result;
    const auto n = static_cast<std::int64_t>(digits.size());
    if (places <= 0) {
        CBigNumberAccess::PackIntDigits(result, digits, -places);
    } else if (places < n) {
        CBigNumberAccess::PackIntDigits(result, digits.substr(0, n - places), 0);
        CBigNumberAccess::PackFracDigits(result, 0, digits.substr(n - places));
    } else {
        CBigNumberAccess::PackFracDigits(result, places - n, digits);
    }
    CBigNumberAccess::SetNegative(result, negative);
    return CBigNumberAccess::Finish(result);
}

CBigNumber FromScaledNatural(const natural::Natural& value, std::int64_t scale, bool negative) {
    if (value.IsZero()) {
        return CBigNumber();
    }
    return NumberFromDigits(natural::ToDigits(value), scale, negative);
}

}  // namespace engine
