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

// The limbs of ToScaledNatural(x).value made from x's pairs when they are read, so that a
// division can take a long dividend a block at a time without its limbs held whole. x must
// outlive the object and stay unchanged.
class PairLimbs final : public natural::LimbSource {
public:
    explicit PairLimbs(const CBigNumber& x);
    std::size_t Size() const override { return m_size; }
    void Read(std::size_t begin, std::size_t end, natural::Limb* out) const override;

private:
    const CBigNumber& m_x;
    std::size_t m_size;
};

// The finished number digits * 10^-places (digits: '0'..'9', leading zeros allowed; places of any
// sign), negative when asked and not zero. Precision DEFAULT_PRECISION. Throws std::bad_alloc when
// a part would exceed the size limit.
CBigNumber NumberFromDigits(std::string_view digits, std::int64_t places, bool negative);
CBigNumber FromScaledNatural(const natural::Natural& value, std::int64_t scale, bool negative);

}  // namespace engine
