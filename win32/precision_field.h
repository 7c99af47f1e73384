#pragma once
// The precision field takes digits only: the edit control's ES_NUMBER refuses other typed
// characters, but not a paste, which this refuses with the default beep unless the clipboard's
// text is all digits.

#include <windows.h>

namespace winui {

// Makes the edit control field refuse pastes that are not all digits.
void AcceptDigitPastesOnly(HWND field);

}  // namespace winui
