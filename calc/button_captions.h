#pragma once
// The captions of the keypad's buttons, as the window shows them.

#include <string_view>

namespace calc {

// The control id of the button with this caption ("7", "+/-", "Comb", "sqrt", ...), or 0 when no
// button has it. Captions are case-sensitive: "e" is the constant, "E" is nothing.
int ControlIdForCaption(std::string_view caption);

}  // namespace calc
