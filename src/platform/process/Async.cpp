/*
 * Thin wrappers over QCoro; detach() gives the task an empty continuation with the application
 * object as context.
 */
#include "platform/process/Async.h"

#include <QCoreApplication>
#include <QCoroTimer>

namespace Async {

QCoro::Task<> delay(std::chrono::milliseconds duration)
{
    co_await QCoro::sleepFor(duration);
}

void detach(QCoro::Task<> &&task)
{
    QCoro::connect(std::move(task), QCoreApplication::instance(), [] { });
}

} // namespace Async
