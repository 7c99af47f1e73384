/*
 * Subclasses an edit control so that WM_PASTE is checked against the clipboard before the control
 * sees it, and reorders a field behind its label.
 */
#include "win32/precision_field.h"

#include <commctrl.h>

#include <algorithm>
#include <string_view>

namespace winui {

namespace {

// An unopenable clipboard, one without text and an empty text all give false, so the paste is
// refused. "007" passes, "12a" and "1 2" do not.
bool ClipboardHoldsDigitsOnly(HWND owner) {
    if (!OpenClipboard(owner)) {
        return false;
    }
    bool digits = false;
    if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(block))) {
            // The length is bounded by the block's size, in case the text has no terminating zero.
            const std::wstring_view view(text, wcsnlen(text, GlobalSize(block) / sizeof(wchar_t)));
            digits = !view.empty() && std::all_of(view.begin(), view.end(),
                                                  [](wchar_t c) { return c >= L'0' && c <= L'9'; });
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    return digits;
}

LRESULT CALLBACK FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR) {
    if (message == WM_PASTE && !ClipboardHoldsDigitsOnly(field)) {
        MessageBeep(MB_OK);
        return 0;
    }
    if (message == WM_NCDESTROY) {
        // A subclass must be removed before its window is gone; the message still goes on to the
        // control below.
        RemoveWindowSubclass(field, FieldProc, 0);
    }
    return DefSubclassProc(field, message, wParam, lParam);
}

}  // namespace

void AcceptDigitPastesOnly(HWND field) {
    SetWindowSubclass(field, FieldProc, 0, 0);
}

void NameAfterLabel(HWND field, HWND label) {
    SetWindowPos(field, label, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace winui
