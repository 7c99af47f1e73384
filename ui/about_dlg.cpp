/*
 * Turns a dialog template into a fixed-size window. The constructor keeps the created controls in
 * m_items by control id, completes two labels from there and wires the OK button; ItemText reads
 * labels back through the same map.
 */
#include "ui/about_dlg.h"

#include <QLabel>
#include <QPushButton>

#include "calc/constants.h"
#include "res/about_box_template.h"
#include "ui/app_identity.h"
#include "ui/qt_string.h"
#include "ui/template_widgets.h"

namespace ui {

namespace {

// The widget must be a QLabel. The suffix follows whatever text the template gave it.
void AppendText(QWidget* widget, std::string_view suffix) {
    auto* label = qobject_cast<QLabel*>(widget);
    label->setText(label->text() + ToQString(suffix));
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    const res::DialogTemplate& dialog = res::kAboutDialog;
    setWindowTitle(ToQString(dialog.caption));
    setFont(DialogFont(dialog));
    // Measured from the font just set, so setFont comes first.
    const CDialogUnits units = CDialogUnits::ForFont(font());
    m_items = CreateTemplateControls(dialog, units, AppIcon(), *this);
    setFixedSize(units.ToPixels(0, 0, dialog.width, dialog.height).size());

    AppendText(m_items.at(res::IDC_ABOUT_VERSION), calc::VERSION_TEXT);
    AppendText(m_items.at(res::IDC_ABOUT_BUILT), calc::BUILD_DATE_TEXT);
    auto* ok = qobject_cast<QPushButton*>(m_items.at(res::IDC_ABOUT_OK));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    ok->setFocus();
}

QString CAboutDlg::ItemText(int id) const {
    // An unknown id and a control that is no label, such as the OK button, both give an empty
    // string.
    const auto found = m_items.find(id);
    const auto* label = found == m_items.end() ? nullptr : qobject_cast<QLabel*>(found->second);
    return label == nullptr ? QString() : label->text();
}

}  // namespace ui
