/*
 * Turns a dialog template into live widgets. CreateTemplateControls walks the template in order,
 * converts each rectangle from dialog units to pixels and has CreateControl build the matching
 * widget, with its focus policy, geometry and visibility. The parent owns the widgets, so the
 * returned map holds plain pointers that last no longer than it does. Captions pass through one
 * helper that adapts their line breaks.
 */
#include "ui/template_widgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "ui/display_widget.h"
#include "ui/qt_string.h"

namespace ui {

namespace {

// Keys reach the buttons only through the window's filter, which presses them itself; a
// button's own key handling (Space clicks a button shown as pressed) must not click again.
class CKeylessButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    // An ignored key event goes on to the parent widget instead of ending at the button.
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
    void keyReleaseEvent(QKeyEvent* event) override { event->ignore(); }
};

QString Caption(std::string_view caption) {
    // Templates write line breaks the Windows way; labels want a bare line feed.
    return ToQString(caption).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QWidget* CreateControl(const res::ControlTemplate& control, const QRect& rect, const QIcon& icon,
                       QWidget& parent) {
    QWidget* widget = nullptr;
    switch (control.kind) {
        case res::ControlKind::PushButton:
        case res::ControlKind::DefaultPushButton: {
            const QString caption = Caption(control.caption);
            // Just the plain push buttons lose their key handling; a default button remains an
            // ordinary QPushButton that answers keys itself.
            QPushButton* button = control.kind == res::ControlKind::PushButton
                                      ? new CKeylessButton(caption, &parent)
                                      : new QPushButton(caption, &parent);
            button->setFocusPolicy(Qt::ClickFocus);
            // Inside a QDialog a push button is auto-default, so merely focusing it would make
            // Enter click it. Turning this off leaves the template's choice in force.
            button->setAutoDefault(false);
            button->setDefault(control.kind == res::ControlKind::DefaultPushButton);
            widget = button;
            break;
        }
        case res::ControlKind::DisplayEdit:
            widget = new CDisplayWidget(&parent);
            break;
        case res::ControlKind::NumberEdit: {
            auto* edit = new QLineEdit(Caption(control.caption), &parent);
            // The pattern also accepts an empty field. The validator is a child of the edit and is
            // deleted with it.
            edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]*")), edit));
            edit->setFocusPolicy(Qt::ClickFocus);
            widget = edit;
            break;
        }
        case res::ControlKind::LabelLeft:
        case res::ControlKind::LabelCentred: {
            auto* label = new QLabel(Caption(control.caption), &parent);
            // By default a label guesses the format and could render a caption that looks like
            // markup as rich text.
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(control.kind == res::ControlKind::LabelCentred
                                    ? Qt::AlignHCenter | Qt::AlignTop
                                    : Qt::AlignLeft | Qt::AlignTop);
            if (control.kind == res::ControlKind::LabelCentred) {
                label->setFocusPolicy(Qt::TabFocus);
            }
            widget = label;
            break;
        }
        case res::ControlKind::Icon: {
            auto* label = new QLabel(&parent);
            label->setPixmap(icon.pixmap(rect.size()));
            widget = label;
            break;
        }
    }
    widget->setGeometry(rect);
    // Hiding a child explicitly keeps it hidden when the parent is shown later.
    widget->setVisible(!control.hidden);
    return widget;
}

}  // namespace

std::map<int, QWidget*> CreateTemplateControls(const res::DialogTemplate& dialog,
                                               const CDialogUnits& units, const QIcon& icon,
                                               QWidget& parent) {
    std::map<int, QWidget*> controls;
    for (const res::ControlTemplate& control : dialog.controls) {
        const QRect rect = units.ToPixels(control.x, control.y, control.width, control.height);
        QWidget* widget = CreateControl(control, rect, icon, parent);
        // IDC_STATIC does not identify a single control, so it cannot serve as a key. For any
        // other id used twice, the later control would replace the earlier one in the map.
        if (control.id != res::IDC_STATIC) {
            controls[control.id] = widget;
        }
    }
    return controls;
}

QFont DialogFont(const res::DialogTemplate& dialog) {
    QFont font = QApplication::font();
    // Only the size comes from the template; the family is that of the application font, so the
    // QApplication must already exist.
    font.setPointSize(dialog.fontPoints);
    return font;
}

}  // namespace ui
