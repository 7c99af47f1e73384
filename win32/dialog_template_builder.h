#pragma once
// Real dialog templates (DLGTEMPLATEEX) built in memory from the res/ tables, so that Windows
// lays the controls out in dialog units of the dialog font itself.
//
// Push buttons are never tab stops; the centred label is the window's one tab stop. Hidden
// controls are created without WS_VISIBLE. The display is a window of the class
// DISPLAY_CLASS_NAME (win32/display_control.h), which must be registered before the dialog is
// created; the icon control shows the resource res::IDI_APP_ICON of the module that creates the
// dialog.

#include <windows.h>

#include <vector>

#include "res/dialog_template.h"

namespace winui {

// What kind of window the dialog itself is.
enum class DialogFrame {
    Resizable,  // the main window: resizable frame, minimise and maximise boxes, task bar button
    Modal,      // the About box: a fixed modal frame
    Tool,       // the History window: resizable, owned, created hidden
};

// The template as DWORD-aligned words, ready for CreateDialogIndirectParamW and
// DialogBoxIndirectParamW (cast data() to LPCDLGTEMPLATEW).
std::vector<WORD> BuildDialogTemplate(const res::DialogTemplate& dialog, DialogFrame frame);

}  // namespace winui
