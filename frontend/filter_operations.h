#pragma once
// What the keyboard filter's operations (frontend/keyboard_filter.h) do, the same in every
// window: Erase and Reset are the calculator's, the clipboard is the window's.

#include "calc/calculator.h"
#include "calc/view.h"
#include "frontend/keyboard_filter.h"

namespace frontend {

// A window's share of the operations.
class IClipboardWindow {
public:
    virtual ~IClipboardWindow() = default;
    // Copies the display to the clipboard; reports a failure itself.
    virtual void CopyToClipboard() = 0;
    // Hands the clipboard's text to the calculator, which takes or refuses it.
    virtual void PasteFromClipboard() = 0;
};

// Runs operation: on the controller, through window (a cut erases even when its copy failed),
// or, for FocusStatusLine, through the view.
void RunFilterOperation(FilterOperation operation, calc::CCalculatorController& controller,
                        calc::IView& view, IClipboardWindow& window);

}  // namespace frontend
