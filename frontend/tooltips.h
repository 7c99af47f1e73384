#pragma once
// The tip texts of the main window's controls, and the function each names.

#include <string_view>

namespace frontend {

// The tip of control id, or an empty view when it has none (the display, the labels, the hidden
// buttons, unknown ids). Every tip is shorter than 80 characters.
std::string_view TooltipText(int controlId);

// The function a tip names: the tip without its " [keyboard equivalent: ...]" part. Used as
// the accessible name of the control.
std::string_view TooltipFunction(std::string_view tip);

}  // namespace frontend
