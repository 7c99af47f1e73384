#pragma once
// The precision field takes digits only: the edit control's ES_NUMBER refuses other typed
// characters, but not a paste, which this refuses with the default beep unless the clipboard's
// text is all digits.
//
// Its accessible name: the system's accessibility proxies name an edit control after the static
// label just before it in the z-order, and the template creates the field before its label.

#include <windows.h>

namespace winui {

// Makes the edit control field refuse pastes that are not all digits.
void AcceptDigitPastesOnly(HWND field);

// Moves field to just after label in the z-order, so that it is named after it. The two must not
// overlap: then nothing drawn changes.
void NameAfterLabel(HWND field, HWND label);

}  // namespace winui
