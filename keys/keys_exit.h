#pragma once
// The exit statuses of quillaro-keys, as its --help and man page list them.

namespace tools {

inline constexpr int EXIT_WRITE_ERROR = 1;
// An option, a token or a file that could not be used, or input that could not be read.
inline constexpr int EXIT_BAD_USAGE = 2;
// A computation the calculator refused with a box, or a file that is not a number.
inline constexpr int EXIT_REFUSED = 3;
inline constexpr int EXIT_INTERRUPTED = 130;

}  // namespace tools
