/*
 * Finds a control's tip through the keypad lookup and trims tips to their function name.
 */
#include "frontend/tooltips.h"

#include "calc/keypad.h"

namespace frontend {

namespace {

constexpr std::string_view kKeySuffix = " [keyboard equivalent: ";

}  // namespace

std::string_view TooltipText(int controlId) {
    const calc::KeypadControl* control = calc::FindKeypadControl(controlId);
    return control == nullptr ? std::string_view() : control->tooltip;
}

std::string_view TooltipFunction(std::string_view tip) {
    // Without the suffix, find gives npos and substr keeps the whole tip.
    return tip.substr(0, tip.find(kKeySuffix));
}

}  // namespace frontend
