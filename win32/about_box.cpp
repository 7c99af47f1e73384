/*
 * Shows the About box from a template built in memory and, while it initialises, completes the
 * version and build date lines with the program's constants. Its procedure keeps no state and ends
 * the box with the id of the command that closed it.
 */
#include "win32/about_box.h"

#include <string>

#include "calc/constants.h"
#include "res/about_box_template.h"
#include "win32/dialog_template_builder.h"
#include "win32/wide_string.h"
#include "win32/win32_view.h"

namespace winui {

namespace {

// Appends to what the label shows now, so a second call on the same label would add the suffix
// again.
void AppendText(HWND item, std::string_view suffix) {
    SetWindowTextW(item, Widen(WindowText(item) + std::string(suffix)).c_str());
}

}  // namespace

INT_PTR CALLBACK AboutBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            AppendText(GetDlgItem(window, res::IDC_ABOUT_VERSION), calc::VERSION_TEXT);
            AppendText(GetDlgItem(window, res::IDC_ABOUT_BUILT), calc::BUILD_DATE_TEXT);
            return TRUE;  // the default focus: OK
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(window, LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

void ShowAboutBox(HINSTANCE instance, HWND owner) {
    // The call below returns only once the box has ended, so this local buffer lives long enough.
    const std::vector<WORD> dialog = BuildDialogTemplate(res::kAboutDialog, DialogFrame::Modal);
    DialogBoxIndirectParamW(instance, reinterpret_cast<LPCDLGTEMPLATEW>(dialog.data()), owner,
                            AboutBoxProc, 0);
}

}  // namespace winui
