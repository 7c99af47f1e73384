#pragma once
// The window's command line: --help and --version, and nothing else, because the calculator
// itself takes no arguments. Read before Qt starts, so that both work without a display; Qt's
// own options (-platform, -style, ...) are refused too, its environment variables still work.

#include <optional>

namespace ui {

// Prints the help or the version on stdout, or what is wrong on stderr, and returns the exit
// status the program should end with (0, 1 when stdout could not be written, 2 for a refused
// argument); nullopt when there are no arguments and the window should open.
std::optional<int> AnswerCommandLine(int argc, char** argv);

}  // namespace ui
