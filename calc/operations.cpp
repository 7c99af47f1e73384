/*
 * Decides whether a binary operation can be computed, and computes it, keeping no state between
 * calls. The caller asks EvaluationRefusal first and goes on to ApplyOperation only when the
 * returned view is empty, because ApplyOperation checks no operand itself. Both switch on the same
 * operation codes, so a new operation with a restricted domain needs a case in each.
 */
#include "calc/operations.h"

#include <utility>

#include "calc/calc_op.h"
#include "calc/messages.h"

namespace calc {

namespace {

bool HasNoDigits(const CBigNumber& x) {
    return x.IntDigitCount() == 0 && x.FracDigitCount() == 0;
}

}  // namespace

bool IsWholeNonNegative(const CBigNumber& x) {
    // A value without digits counts as zero, so it passes even when IsNegative reports a sign.
    return x.FracDigitCount() == 0 && (!x.IsNegative() || HasNoDigits(x));
}

std::string_view EvaluationRefusal(int op, const CBigNumber& left, const CBigNumber& right) {
    switch (op) {
        case OP_DIVIDE:
        case OP_MODULUS:
            return HasNoDigits(right) ? DIVISION_BY_ZERO_TEXT : std::string_view();
        case OP_POWER:
            if (right.FracDigitCount() > 0) {
                return RATIONAL_EXPONENT_TEXT;
            }
            // 0 to the power -2 would mean 1 / 0, hence the division text.
            return HasNoDigits(left) && right.IsNegative() ? DIVISION_BY_ZERO_TEXT
                                                           : std::string_view();
        case OP_COMBINATION:
            return IsWholeNonNegative(left) && IsWholeNonNegative(right) ? std::string_view()
                                                                         : COMBINATION_DOMAIN_TEXT;
        default:
            return {};
    }
}

CBigNumber ApplyOperation(int op, const CBigNumber& left, CBigNumber right) {
    switch (op) {
        case OP_SUBTRACT:
            return left.Subtract(right);
        case OP_ADD:
            return left.Add(right);
        case OP_MODULUS:
            return left.Modulus(right);
        case OP_DIVIDE:
            return left.Divide(right);
        case OP_MULTIPLY:
            return left.Multiply(std::move(right));
        case OP_POWER:
            return left.Power(CBigNumber(right));
        case OP_COMBINATION:
            return Combination(left, right);
        default:
            return CBigNumber();
    }
}

}  // namespace calc
