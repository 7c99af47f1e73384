#pragma once
// Codes of the two-operand operations that can wait for their right operand.

namespace calc {

enum CalcOp : int {
    OP_NONE = 0,
    OP_SUBTRACT = 1,
    OP_ADD = 2,
    OP_MODULUS = 3,
    OP_DIVIDE = 4,
    OP_MULTIPLY = 5,
    OP_POWER = 6,
    OP_COMBINATION = 7,
};

}  // namespace calc
