/*
 * Makes the pool at the first call; later calls share it.
 */
#include "render/media/StillPool.h"

#include "platform/process/WorkPool.h"

QThreadPool &stillPool()
{
    static QThreadPool *const pool = makeWorkPool(threadsBesideMainThread());
    return *pool;
}
