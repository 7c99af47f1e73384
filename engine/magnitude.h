#pragma once
// Order of absolute values, shared by the comparisons and the additive operations.

#include "engine/big_number.h"

namespace engine {

// -1, 0 or 1 as abs(a) is smaller than, equal to or larger than abs(b). Operands in normal form;
// stops at the first differing pair.
int CompareMagnitude(const CBigNumber& a, const CBigNumber& b);

// abs(x) == 1.
inline bool IsUnitMagnitude(const CBigNumber& x) {
    return x.IntLen() == 1 && x.IntBuffer()[0] % 100 == 1 && x.FracLen() == 0;
}

}  // namespace engine
