#pragma once
// The dialog's tooltips: one system tooltip window (TOOLTIPS_CLASS) with a tool for every child
// control that has a tip; the texts are asked for when shown and come from the tip table
// (frontend/tooltips.h).

#include <windows.h>

namespace winui {

// Creates the tooltip window for dialog and registers its child controls that have a tip.
// Returns the tooltip window, or nullptr when it cannot be created. The window has no owner, so
// the caller destroys it: owned by the dialog, this always-on-top window would sit right above
// it, and Wine then keeps the dialog from becoming always on top itself (it places the dialog
// after its owned windows, below the always-on-top ones).
HWND CreateTooltips(HWND dialog);

// Answers a tooltip's request for text (TTN_GETDISPINFOA or TTN_GETDISPINFOW, sent to the dialog
// as WM_NOTIFY) from the tip table. Returns false for other notifications, for a request that
// does not name its tool by window, and for a control without a tip.
bool AnswerTooltipRequest(LPARAM notification);

}  // namespace winui
