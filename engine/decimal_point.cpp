// Removing and placing the decimal point, shared by multiplication and division.
#include "engine/big_number.h"
#include "engine/number_access.h"
#include "engine/scaled_natural.h"

CBigNumber DigitsAsInteger(const CBigNumber& x, std::int64_t& fracDigitTotal) {
    fracDigitTotal += x.FracDigitCount();
    return engine::NumberFromDigits(engine::PointlessDigits(x), 0, false);
}

CBigNumber& PlaceDecimalPoint(CBigNumber& number, std::int64_t places, bool negative) {
    if (!number.IsZero() && places != 0) {
        number.Assign(engine::NumberFromDigits(engine::PointlessDigits(number), places, negative));
    }
    // Also a zero takes the sign it is given.
    CBigNumberAccess::SetNegative(number, negative);
    return number;
}
