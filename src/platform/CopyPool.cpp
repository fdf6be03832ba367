/*
 * Creates one pool with makeWorkPool(2) on first use; later calls share it.
 */
#include "CopyPool.h"

#include "WorkPool.h"

QThreadPool &copyPool()
{
    static QThreadPool *const pool = makeWorkPool(2);
    return *pool;
}
