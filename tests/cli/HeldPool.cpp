/*
 * Shrinks the shared probe pool to one thread, parks a semaphore wait on it, and undoes both on
 * destruction.
 */
#include "HeldPool.h"

#include "render/ProbePool.h"

#include <QThreadPool>
#include <QtConcurrent>

HeldPool::HeldPool()
    : m_threads(probePool().maxThreadCount())
{
    probePool().setMaxThreadCount(1);
    m_holder = QtConcurrent::run(&probePool(), [this] { m_release.acquire(); });
}

HeldPool::~HeldPool()
{
    m_release.release();
    m_holder.waitForFinished();
    probePool().setMaxThreadCount(m_threads);
}
