#pragma once
// The calculator's operations as pure functions of their operands: which ones it refuses, and
// their results. Safe to call on any thread; they never touch a view or a controller.

#include <string_view>

#include "engine/big_number.h"

namespace calc {

// A whole number that is not negative (no fraction digits, no sign).
bool IsWholeNonNegative(const CBigNumber& x);

// The "Cannot Compute" text for left op right, or an empty view when the calculator computes it:
// a fractional exponent; a zero divisor of "/" or "%"; zero to a negative power; a combination
// of numbers that are not whole and non-negative.
std::string_view EvaluationRefusal(int op, const CBigNumber& left, const CBigNumber& right);

// left op right, for an op (calc/calc_op.h) that EvaluationRefusal accepted. The quotient is cut
// at left's precision. An unknown op gives zero. right is taken, so that a product can free its
// digits as soon as it has read them.
CBigNumber ApplyOperation(int op, const CBigNumber& left, CBigNumber right);

}  // namespace calc
