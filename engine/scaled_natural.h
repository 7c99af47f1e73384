#pragma once
// The bridge to the limb layer: a number's absolute value as a natural number and a decimal scale,
// and back. Every conversion is linear in the digit count; numbers are in normal form.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/big_number.h"
#include "engine/natural/natural.h"

namespace engine {

// abs(x) = value * 10^-scale, scale being x's fraction digit count.
struct ScaledNatural {
    natural::Natural value;
    std::int64_t scale = 0;
};

// The digits of abs(x) with the point removed: integer digits, then fraction digits. A number
// below 1 keeps its fraction's leading zeros (0.05 gives "05"); zero gives "".
std::string PointlessDigits(const CBigNumber& x);
ScaledNatural ToScaledNatural(const CBigNumber& x);

// The finished number digits * 10^-places (digits: '0'..'9', leading zeros allowed; places of any
// sign), negative when asked and not zero. Precision DEFAULT_PRECISION. Throws std::bad_alloc when
// a part would exceed the size limit.
CBigNumber NumberFromDigits(std::string_view digits, std::int64_t places, bool negative);
CBigNumber FromScaledNatural(const natural::Natural& value, std::int64_t scale, bool negative);

}  // namespace engine
