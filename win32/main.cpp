#include <windows.h>

#include <commctrl.h>

#include "win32/calculator_dlg.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    winui::CCalculatorDlg dialog(instance);
    // A window that cannot be created ends the program as a normal close would.
    if (dialog.Create()) {
        dialog.RunMessageLoop();
    }
    return 0;
}
