#pragma once

// Keeps the probe pool's one thread busy until it goes, so that an import is sure to wait for its
// probe instead of finding it done: what a test does meanwhile happens during the wait.

#include <QFuture>
#include <QSemaphore>

class HeldPool
{
public:
    HeldPool();
    ~HeldPool();

private:
    const int m_threads;
    QSemaphore m_release;
    QFuture<void> m_holder;
};
