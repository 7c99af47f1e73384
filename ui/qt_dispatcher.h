#pragma once
// Brings tasks posted from any thread onto the interface thread through Qt's event queue.

#include <QObject>
#include <functional>

#include "calc/dispatcher.h"

namespace ui {

class CQtDispatcher : public calc::IDispatcher {
public:
    // Construct on the interface thread: tasks run on the thread that constructed the
    // dispatcher, in the order posted, from its event loop. Tasks still queued when the
    // dispatcher is destroyed are dropped.
    CQtDispatcher() = default;

    void Post(std::function<void()> task) override;

private:
    // Qt drops the queued calls of a deleted object, so pending tasks die with it.
    QObject m_receiver;
};

}  // namespace ui
