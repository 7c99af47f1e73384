#pragma once
// SIGINT (Ctrl+C) ends quillaro-keys at once with EXIT_INTERRUPTED: the handler removes the
// output's temporary file, so that no partial result is left, erases the progress line, and
// writes nothing else. One file per system: interrupt_posix.cpp, interrupt_windows.cpp.

#include <string>

namespace tools {

// A SIGINT that the caller's shell ignores (a job started in the background) stays ignored.
void InstallInterruptHandler();
// The file an interrupt removes; nullptr for none. Paths too long for the handler's own copy are
// not removed.
void RemoveOnInterrupt(const std::string* path);
// The progress line's width on the terminal, for the handler to blank out; 0 for none.
void EraseOnInterrupt(int width);

}  // namespace tools
