/*
 * The first call makes the pool; later calls return it.
 */
#include "StillPool.h"

#include "platform/WorkPool.h"

QThreadPool &stillPool()
{
    static QThreadPool *const pool = makeWorkPool(threadsBesideMainThread());
    return *pool;
}
