/*
 * Carries out the calculator's view calls on Qt widgets, which are found by id through Item. An id
 * without a live widget yields null there, and the calling method then reads an empty text or does
 * nothing. EnableItem and RestoreFocusAfterBusy work as a pair through m_pFocusTaken: the first
 * notes who lost the focus, the second gives it back.
 */
#include "ui/qt_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>
#include <utility>

#include "ui/display_widget.h"
#include "ui/qt_string.h"

namespace ui {

// The cursor callback must be called in pairs, because Qt stacks override cursors: two calls with
// true need two with false before the normal cursor returns.
CQtView::CQtView(QWidget& window, CDisplayWidget& display)
    : CWindowView(display.Model(),
                  [](bool shown) {
                      if (shown) {
                          QApplication::setOverrideCursor(Qt::WaitCursor);
                      } else {
                          QApplication::restoreOverrideCursor();
                      }
                  }),
      m_window(window) {}

void CQtView::AddItem(int id, QWidget* widget) {
    m_items[id] = widget;
}

// A QPointer turns null when its widget is deleted, so such an id reads like one never added.
QWidget* CQtView::Item(int id) const {
    const auto found = m_items.find(id);
    return found == m_items.end() ? nullptr : found->second.data();
}

std::string CQtView::ItemText(int id) const {
    QWidget* widget = Item(id);
    QString text;
    // qobject_cast of a null pointer is null, so a missing item passes through all three tests and
    // leaves the text empty.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        text = label->text();
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        text = edit->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        text = button->text();
    }
    return text.toStdString();
}

void CQtView::SetItemText(int id, std::string_view text) {
    QWidget* widget = Item(id);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(ToQString(text));
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(ToQString(text));
        edit->setCursorPosition(0);  // its leading digits in view, should it not fit
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(ToQString(text));
    }
}

void CQtView::EnableItem(int id, bool enabled) {
    if (QWidget* widget = Item(id)) {
        // Checked before setEnabled, since Qt moves the focus away from a widget as it is disabled
        // and the question would come too late.
        if (!enabled && m_window.focusWidget() == widget) {
            m_pFocusTaken = widget;
            // Kept by the window meanwhile: a disabled control would hand it on to the next
            // one, the status line, which a screen reader would then read out.
            m_window.setFocus(Qt::OtherFocusReason);
        }
        widget->setEnabled(enabled);
    }
}

void CQtView::FocusItem(int id) {
    if (QWidget* widget = Item(id)) {
        widget->setFocus(Qt::OtherFocusReason);
    }
}

std::string CQtView::Title() const {
    return m_window.windowTitle().toStdString();
}

void CQtView::SetTitle(std::string_view title) {
    m_window.setWindowTitle(ToQString(title));
}

void CQtView::SystemBeep() {
    QApplication::beep();
}

void CQtView::SystemWarning(std::string_view text, std::string_view caption) {
    QMessageBox box(QMessageBox::Warning, ToQString(caption), ToQString(text), QMessageBox::Ok,
                    &m_window);
    // Blocks the caller until the box is closed, while its own event loop goes on delivering other
    // events.
    box.exec();
}

void CQtView::RestoreFocusAfterBusy() {
    // Emptied as it is read, so the focus is given back once; a later call without a new loss
    // takes the default path.
    QWidget* taken = std::exchange(m_pFocusTaken, nullptr);
    if (taken != nullptr && taken->isEnabled() && taken->isVisible()) {
        taken->setFocus(Qt::OtherFocusReason);
    } else {
        calc::IView::RestoreFocusAfterBusy();
    }
}

}  // namespace ui
