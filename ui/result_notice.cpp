/*
 * Makes a screen reader notice a result by hiding and showing an otherwise inert widget, which the
 * factory installed by the first constructor presents as a notification.
 */
#include "ui/result_notice.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace ui {
namespace {

// Null for other objects leaves them to Qt's other accessibility factories.
QAccessibleInterface* NoticeFactory(const QString& /*className*/, QObject* object) {
    if (auto* notice = qobject_cast<CResultNotice*>(object)) {
        return new QAccessibleWidget(notice, QAccessible::Notification);
    }
    return nullptr;
}

}  // namespace

CResultNotice::CResultNotice(QWidget* parent) : QWidget(parent) {
    // A static local, so the factory is installed once however many notices are made.
    static const bool installed = [] {
        QAccessible::installFactory(&NoticeFactory);
        return true;
    }();
    (void)installed;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void CResultNotice::Announce(const QString& text) {
    // Hidden first, so that each result is a notification that appears.
    hide();
    // Set while hidden, so that the new text is in place when the notification appears.
    setAccessibleName(text);
    show();
}

void CResultNotice::paintEvent(QPaintEvent* /*event*/) {}

}  // namespace ui
