#pragma once
// The display's face: a fixed-pitch one that is installed, since the font mapper, asked for a
// face that is missing, may give one of another pitch or a small bitmap font (Wine without its
// own fonts has no "Courier New").

#include <windows.h>

#include <string>

namespace winui {

// The first installed face of a list of common fixed-pitch faces (those of Windows first, then
// those a Linux system under Wine has); else the first installed fixed-pitch face the system
// lists; else an empty name, which leaves the choice to the font mapper.
std::wstring InstalledFixedPitchFace();

}  // namespace winui
