#pragma once
// Numbers of the program's resources.

namespace res {

inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDS_ABOUT_ENTRY = 101;
inline constexpr int IDD_CALCULATOR_DIALOG = 102;
inline constexpr int IDI_APP_ICON = 128;

// The About box's own controls. Its OK button has the number the system gives the accepted
// result (IDOK in <windows.h>).
inline constexpr int IDC_ABOUT_OK = 1;
inline constexpr int IDC_ABOUT_BUILT = 1040;
inline constexpr int IDC_ABOUT_VERSION = 1041;

// The text of the menu entry that opens the About box.
inline constexpr const char* ABOUT_ENTRY_TEXT = "&About Quillaro...";

}  // namespace res
