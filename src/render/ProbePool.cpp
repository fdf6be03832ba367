/*
 * A function static makes threads racing on the first call share one pool.
 */
#include "ProbePool.h"

#include "platform/WorkPool.h"

QThreadPool &probePool()
{
    static QThreadPool *const pool = makeWorkPool(threadsBesideMainThread());
    return *pool;
}
