#include "HeldPool.h"

#include <QThreadPool>
#include <QtConcurrent>

HeldPool::HeldPool()
    : m_threads(QThreadPool::globalInstance()->maxThreadCount())
{
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    m_holder = QtConcurrent::run([this] { m_release.acquire(); });
}

HeldPool::~HeldPool()
{
    m_release.release();
    m_holder.waitForFinished();
    QThreadPool::globalInstance()->setMaxThreadCount(m_threads);
}
