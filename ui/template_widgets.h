#pragma once
// Builds a dialog's controls from its template (res/dialog_template.h).

#include <QIcon>
#include <map>

#include "res/dialog_template.h"
#include "ui/dialog_units.h"

class QWidget;

namespace ui {

// Creates every control of dialog as a child of parent, in template order, placed by units.
// Push buttons take the focus only by click and ignore keys (the window's filter presses them);
// the centred label takes the focus only by Tab; the display never.
// Hidden controls exist but are not shown. Icon controls show icon. Returns the controls by
// id (controls with IDC_STATIC are created but not returned).
std::map<int, QWidget*> CreateTemplateControls(const res::DialogTemplate& dialog,
                                               const CDialogUnits& units, const QIcon& icon,
                                               QWidget& parent);

// The dialog font: the desktop's general font at the template's point size.
QFont DialogFont(const res::DialogTemplate& dialog);

}  // namespace ui
