/*
 * Turns an operation the keyboard filter has decided on into calls on the controller, the window
 * or the view; nothing is remembered between calls.
 */
#include "frontend/filter_operations.h"

#include "calc/control_ids.h"

namespace frontend {

void RunFilterOperation(FilterOperation operation, calc::CCalculatorController& controller,
                        calc::IView& view, IClipboardWindow& window) {
    switch (operation) {
        case FilterOperation::None:
            break;
        case FilterOperation::Erase:
            controller.OnErase();
            break;
        case FilterOperation::Reset:
            controller.OnReset();
            break;
        case FilterOperation::Copy:
            window.CopyToClipboard();
            break;
        case FilterOperation::Paste:
            window.PasteFromClipboard();
            break;
        case FilterOperation::CopyThenErase:
            // Copy comes before erase: the other way round, the clipboard would get the display as
            // the erase had left it.
            window.CopyToClipboard();
            controller.OnErase();
            break;
        case FilterOperation::FocusStatusLine:
            view.FocusItem(calc::IDC_STATUS_LINE);
            break;
    }
}

}  // namespace frontend
