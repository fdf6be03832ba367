/*
 * Makes the pool at the first call; later calls share it.
 */
#include "render/media/ProbePool.h"

#include "platform/process/WorkPool.h"

QThreadPool &probePool()
{
    static QThreadPool *const pool = makeWorkPool(threadsBesideMainThread());
    return *pool;
}
