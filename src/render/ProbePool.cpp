#include "ProbePool.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>

QThreadPool &probePool()
{
    static QThreadPool *const pool = [] {
        auto *made = new QThreadPool;
        made->setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
        return made;
    }();
    return *pool;
}
