#pragma once
// The long division exactly as the calculator's number type has always described it: digit
// strings aligned by a position-by-position width test, then repeated subtraction with a counter,
// one quotient digit group per shift. Slow on purpose; the reference for differential tests.

#include "engine/big_number.h"

// dividend and divisor non-zero; remainder as in LongDivide.
CBigNumber ReferenceLongDivide(const CBigNumber& dividend, const CBigNumber& divisor,
                               CBigNumber* remainder);
