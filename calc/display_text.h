#pragma once
// How numbers are written in the display. An integer ends in "." so that the display always
// shows where the point is; a new entry and zero show "0.".

#include <string>
#include <string_view>

#include "engine/big_number.h"

namespace calc {

inline constexpr std::string_view ZERO_TEXT = "0.";

// The result of "=": an integer with a trailing point (123., -123., 0.), a number whose integer
// part is zero with a leading "0." or "-0." (0.5, -0.5), anything else as written (12.5).
std::string EvaluationText(const CBigNumber& result);

// The result of the unary functions: as written, with a trailing point when it is an integer
// (so the square root of 0.25 shows .5, and 16's shows 4.).
std::string UnaryResultText(const CBigNumber& result);

}  // namespace calc
