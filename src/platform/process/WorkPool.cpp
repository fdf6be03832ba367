#include "platform/process/WorkPool.h"

#include <QCoreApplication>
#include <QList>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <mutex>

namespace {

std::mutex poolsLock;

QList<QThreadPool *> &pools()
{
    static QList<QThreadPool *> made;
    return made;
}

// Not under the lock: a task may still make a pool of its own while the others are waited for.
void waitForPools()
{
    QList<QThreadPool *> made;
    {
        const std::lock_guard<std::mutex> guard(poolsLock);
        made = pools();
    }
    for (QThreadPool *pool : std::as_const(made))
        pool->waitForDone();
}

} // namespace

QThreadPool *makeWorkPool(int threads)
{
    auto *pool = new QThreadPool;
    pool->setMaxThreadCount(threads);
    const std::lock_guard<std::mutex> guard(poolsLock);
    if (pools().isEmpty())
        qAddPostRoutine(waitForPools);
    pools().append(pool);
    return pool;
}

int threadsBesideMainThread()
{
    return std::max(1, QThread::idealThreadCount() - 1);
}
