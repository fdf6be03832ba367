/*
 * Creates one pool with makeWorkPool(1) on first use; later calls share it.
 */
#include "DocumentPool.h"

#include "WorkPool.h"

QThreadPool &documentPool()
{
    static QThreadPool *const pool = makeWorkPool(1);
    return *pool;
}
