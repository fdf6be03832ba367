/*
 * Chains the turns through futures: a call leaves its own unfinished future in m_last and awaits
 * the one it replaced, which finishes when that Turn is destroyed.
 */
#include "StillQueue.h"

#include <QCoroFuture>

StillQueue::Turn::Turn(std::shared_ptr<QPromise<void>> end)
    : m_end(std::move(end))
{
}

StillQueue::Turn::~Turn()
{
    // Null in a moved-from Turn, so handing a turn on doesn't end it.
    if (m_end)
        m_end->finish();
}

QCoro::Task<StillQueue::Turn> StillQueue::turn()
{
    auto end = std::make_shared<QPromise<void>>();
    end->start();
    const QFuture<void> before = std::exchange(m_last, end->future());
    co_await before;
    co_return Turn(std::move(end));
}

StillQueue &stillQueue()
{
    static StillQueue queue;
    return queue;
}
