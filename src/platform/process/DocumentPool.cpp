/*
 * Keeps one single-threaded pool, so work queued here runs one piece at a time.
 */
#include "platform/process/DocumentPool.h"

#include "platform/process/WorkPool.h"

QThreadPool &documentPool()
{
    static QThreadPool *const pool = makeWorkPool(1);
    return *pool;
}
