#include "StoppableWait.h"

#include <QTimer>

#include <QCoroTimer>

QCoro::Task<bool> waitUnlessStopped(std::chrono::milliseconds length, std::stop_token stop)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(length);
    // Declared after the timer, so a stop on another thread has finished posting before the timer
    // goes; the restart itself runs on the timer's thread and fires it at once.
    const std::stop_callback onStop(stop, [&timer] {
        QMetaObject::invokeMethod(&timer, [&timer] { timer.start(0); }, Qt::QueuedConnection);
    });
    co_await qCoro(timer).waitForTimeout();
    co_return !stop.stop_requested();
}
