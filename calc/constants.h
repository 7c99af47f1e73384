#pragma once
// Texts compiled into the program: the version and build date shown in the window, and the
// built-in constants as display texts (tools/make_constants.sh generates their digits).

#include <string_view>

#include "quillaro_version.h"

namespace calc {

inline constexpr std::string_view VERSION_TEXT = QUILLARO_DISPLAY_VERSION;
inline constexpr std::string_view BUILD_DATE_TEXT = "Mar 15 2005";

// "3." and 9999 decimals of pi, the last one rounded.
extern const std::string_view PI_TEXT;
// "0." and the first 10000 decimals of 1/pi.
extern const std::string_view INV_PI_TEXT;
// "2." and the first 12777 decimals of e, truncated.
extern const std::string_view E_TEXT;

}  // namespace calc
