/*
 * Queues the task even when posted from the receiver's own thread, so Post returns before it runs.
 */
#include "ui/qt_dispatcher.h"

#include <QMetaObject>

namespace ui {

void CQtDispatcher::Post(std::function<void()> task) {
    QMetaObject::invokeMethod(&m_receiver, std::move(task), Qt::QueuedConnection);
}

}  // namespace ui
