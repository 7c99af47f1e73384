#pragma once
// The About box: made from its template, run modally over owner; "OK", Escape and its close
// button end it.

#include <windows.h>

namespace winui {

// instance holds the icon resource.
void ShowAboutBox(HINSTANCE instance, HWND owner);

// The About box's dialog procedure, for tests that create it themselves.
INT_PTR CALLBACK AboutBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace winui
