#pragma once
// Pi, 1/pi and e to any number of decimals, truncated (not rounded), as display texts: the
// integer digit, the point and exactly `decimals` fraction digits ("3.14159" for pi to 5).
//
// Each is computed with guard digits from its series (engine/constant_series.h), one square root
// and one division of the limb layer; the result is cut only where the guard digits show that
// the approximation's error cannot reach the cut, else it is computed again with more of them.
// Before any work, a computation whose working numbers could never fit in memory throws
// std::bad_alloc (engine/size_guard.h). Long loops call engine::CheckCancel(); the phases mark
// progress (engine/base/progress.h).

#include <cstdint>
#include <string>

namespace engine {

enum class Constant { Pi, InvPi, E };

// decimals >= 0.
std::string ConstantText(Constant constant, std::int64_t decimals);

// Decimal digits the computation holds at its peak for each decimal of the result, for the
// memory check.
double ConstantWorkDigits(Constant constant, std::int64_t decimals);

}  // namespace engine
